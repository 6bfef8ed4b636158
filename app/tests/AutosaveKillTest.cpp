// kill -9 of a window after a capture: the window captured the right view from a real cadsim
// in a process of its own (zepra_autosave_victim), was killed once its autosave was there, and
// the next start on the same program folder offers the work, whose lock the dead run still
// holds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "AcadToushiUnit.h"
#include "AutosaveSlot.h"
#include "WindowFixture.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/LinkFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kRightView = "select window -10 -10 6010 3010\npick 0 0 0\n";

class AutosaveKillTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::create_directories(program);
        programPath = QString::fromStdString(Utf8Text(program / "zepra"));
    }

    // Runs the victim to its autosave and kills it; the count of the right view's lines that
    // it captured, 0 when it never got there.
    std::size_t KilledAfterACapture() {
        std::ofstream(folder.File("scenario.txt")) << kRightView;
        CadsimProcess cad({"--headless", "--progid", progId, "--scenario", folder.File("scenario.txt"), "--log",
                           folder.File("cadsim.log"), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        EXPECT_TRUE(cad.ready());
        const std::string said = folder.File("victim.out");
        ChildProcess victim(ZEPRA_AUTOSAVE_VICTIM, {Utf8Text(program), progId},
                            ChildStreams::ToFiles(said, folder.File("victim.err")));
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        std::optional<int> ended;
        while (ReadBytes(said).find('\n') == std::string::npos && !(ended = victim.WaitFor(20ms)) &&
               std::chrono::steady_clock::now() < giveUp) {
        }
        const std::string line = ReadBytes(said);
        EXPECT_EQ(line.rfind("autosaved ", 0), 0u)
            << "out: " << line << "\nerror: " << ReadBytes(folder.File("victim.err"));
        if (ended || line.rfind("autosaved ", 0) != 0) return 0;
        const int status = victim.Kill(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_TRUE(std::filesystem::exists(program / (AutosaveFileName(0).toStdString() + ".lock")))
            << "a killed run leaves its lock behind";
        return std::stoul(line.substr(10));
    }

    // The next start, as the program starts: the restore question answered with the button
    // of that text.
    TForm3& StartAnswering(const QString& answer) {
        TForm3& form = Start();
        form.ShowMessageBox = [this, answer](QMessageBox& box) {
            asked.push_back(box.text());
            for (QAbstractButton* button : box.buttons())
                if (button->text() == answer) return int(box.standardButton(button));
            ADD_FAILURE() << "no button " << answer.toStdString();
            return int(QMessageBox::Cancel);
        };
        form.StartDocument({});
        return form;
    }

    LinkFolder folder;
    const std::filesystem::path program = folder.Path() / Utf8Path("ゼプラ 作業");
    const std::string progId = "ZepraAutosaveKillTest.Cad" + std::to_string(getpid());
    std::vector<QString> asked;
};

TEST_F(AutosaveKillTest, TheNextStartRestoresTheCapturedLinesAsUnsavedWork) {
    const std::size_t captured = KilledAfterACapture();
    ASSERT_GT(captured, 0u);
    TForm3& form = StartAnswering(QStringLiteral("復元"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains("復元しますか")) << asked[0].toStdString();
    EXPECT_EQ(form.scene.RightLines.size(), captured);
    EXPECT_TRUE(form.DocumentModified());
    EXPECT_TRUE(form.windowTitle().endsWith(" - 無題 *")) << form.windowTitle().toStdString();
    EXPECT_TRUE(reports.empty());
}

TEST_F(AutosaveKillTest, DiscardedTheWindowStartsEmptyAndTheAutosaveIsGone) {
    ASSERT_GT(KilledAfterACapture(), 0u);
    TForm3& form = StartAnswering(QStringLiteral("破棄"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(form.scene.RightLines.empty());
    EXPECT_FALSE(form.DocumentModified());
    EXPECT_FALSE(form.windowTitle().contains(" - ")) << form.windowTitle().toStdString();
    EXPECT_FALSE(std::filesystem::exists(program / AutosaveFileName(0).toStdString()));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
