// The window while the CAD leaves a call unanswered: cadsim as a real process, stopped in the
// middle of a capture. The user clicks ZEPRA's window, the server-busy box is answered through
// the window's seam, and the capture ends as on any failure of the CAD.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "AcadToushiUnit.h"
#include "CanvasView.h"
#include "WindowFixture.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/LinkFolder.h"
#include "testsupport/StoppedProcess.h"

namespace {

// What a box showed: its caption, its text and its buttons.
struct BoxShown {
    QString caption, text;
    QStringList buttons;
};

class UnansweredCadWindowTest : public WindowTest {
protected:
    void StartCad(const std::string& scenario) {
        std::ofstream(folder.File("scenario.txt")) << scenario;
        cad = std::make_unique<CadsimProcess>(std::vector<std::string>{"--headless", "--progid", progId, "--scenario",
                                                                       folder.File("scenario.txt"),
                                                                       std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
        ASSERT_TRUE(cad->ready());
    }
    TForm3& StartWindow(QMessageBox::StandardButton answer) {
        const std::filesystem::path program = folder.Path() / "program";
        std::filesystem::create_directories(program);
        programPath = QString::fromStdString((program / "zepra").string());
        WriteSettings("[TargetCAD]\r\nprogID=" + QByteArray::fromStdString(progId) + "\r\n");
        Start();
        window->ShowMessageBox = [this, answer](QMessageBox& box) {
            QStringList buttons;
            for (QAbstractButton* button : box.buttons()) buttons.push_back(button->text());
            std::sort(buttons.begin(), buttons.end());
            boxes.push_back({box.windowTitle(), box.text(), buttons});
            return int(answer);
        };
        window->show();
        return *window;
    }

    LinkFolder folder;
    const std::string progId = "ZepraWaitTest.Cad" + std::to_string(getpid());
    std::unique_ptr<CadsimProcess> cad;
    std::vector<BoxShown> boxes;
};

TEST_F(UnansweredCadWindowTest, CancelInTheBoxEndsTheCaptureWithTheWindowBack) {
    ASSERT_NO_FATAL_FAILURE(StartCad("quiescent-after 1000000\n"));  // the selection never ends
    TForm3& form = StartWindow(QMessageBox::Cancel);

    // The user: once ZEPRA has stepped aside for the selection the CAD hangs, and the user
    // clicks ZEPRA's picture again and again.
    std::optional<StoppedProcess> stopped;
    QTimer user;
    user.setInterval(100);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (stopped) {
            Press(form.Image1, 10, 10);
        } else if (form.isMinimized()) {
            stopped.emplace(cad->pid());
        }
    });
    user.start();
    form.Button1->click();
    user.stop();
    const bool cadWasStopped = stopped.has_value();
    stopped.reset();

    EXPECT_TRUE(cadWasStopped);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("サーバーが応答していません"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("[切り替え]"))) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].buttons,
              (QStringList{QStringLiteral("キャンセル"), QStringLiteral("再試行"), QStringLiteral("切り替え")}));
    EXPECT_FALSE(form.isMinimized());
    for (QPushButton* button : {form.Button1, form.Button3, form.Button5, form.Button2, form.Button4})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(form.scene.RightLines.empty());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
