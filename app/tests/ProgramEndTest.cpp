// The real zepra, offscreen, ended by the system as a logout or a shutdown ends it: SIGTERM
// closes the window, which writes the settings; a kill -9 at any moment of that close leaves
// the settings file whole, the old one or the new one. And the scene file that its argument
// names, opened at the start.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "document/SceneFile.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether the process has its own handler for the signal (Linux shows the mask in /proc).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// The program in a folder of its own, since its settings file is the one beside it.
class InstalledZepra {
public:
    InstalledZepra(const TempFolder& temp, const std::string& name) : folder_(temp.Path() / name) {
        fs::create_directory(folder_);
        std::error_code linkError;
        fs::create_hard_link(ZEPRA_PROGRAM, folder_ / "zepra", linkError);
        if (linkError) fs::copy_file(ZEPRA_PROGRAM, folder_ / "zepra");
    }

    std::string Settings() const { return (folder_ / "zepra.ini").string(); }
    std::string Errors() const { return (folder_ / "errors.txt").string(); }

    // Started with arguments, and back once it handles SIGTERM itself; a signal before that
    // would end it as the system's default does, which is not what is tested.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments = {}) const {
        auto zepra = std::make_unique<ChildProcess>((folder_ / "zepra").string(), arguments,
                                                    ChildStreams::ToFiles((folder_ / "out.txt").string(), Errors()),
                                                    [] { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); });
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!Catches(zepra->pid(), SIGTERM) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(Catches(zepra->pid(), SIGTERM)) << "zepra never took SIGTERM as its own";
        return zepra;
    }

private:
    fs::path folder_;
};

// The user's own sections and comments around ours, large enough that a write of the file
// takes a while.
std::string UsersSettings() {
    return "; my settings\r\n[Form]\r\nLeft=10\r\nTop=20\r\n[Mine]\r\nNote=" + std::string(1 << 20, 'n') +
           "\r\n[TargetCAD]\r\nprogID=BricscadApp.AcadApplication\r\n";
}

class ProgramEnd : public testing::Test {
protected:
    TempFolder temp{"program-end"};
};

TEST_F(ProgramEnd, SigtermClosesTheWindowWhichWritesTheSettings) {
    const InstalledZepra zepra(temp, "zepra");
    WriteBytes(zepra.Settings(), UsersSettings());
    const int status = zepra.Start()->Kill(SIGTERM);
    EXPECT_EQ(ExitCodeOf(status), 0);
    const std::string saved = ReadBytes(zepra.Settings());
    EXPECT_EQ(saved.rfind("; my settings\r\n[Form]\r\nLeft=", 0), 0u) << saved.substr(0, 200);
    EXPECT_NE(saved.find("\r\nTop="), std::string::npos);
    EXPECT_NE(saved.find("[Mine]\r\nNote=" + std::string(1 << 20, 'n') + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\n[Image23]\r\nScale=200\r\n[CheckBox]\r\nToei=0\r\n"), std::string::npos);
    EXPECT_NE(saved, UsersSettings());
}

TEST_F(ProgramEnd, SettingsThatCannotBeWrittenAreReportedAndTheProgramStillEnds) {
    const InstalledZepra zepra(temp, "zepra");
    fs::create_directory(zepra.Settings());  // a folder in the file's place
    const int status = zepra.Start()->Kill(SIGTERM);
    EXPECT_EQ(ExitCodeOf(status), 0);
    EXPECT_NE(ReadBytes(zepra.Errors()).find(zepra.Settings() + " に書き込めません\n"), std::string::npos)
        << ReadBytes(zepra.Errors());
}

// The file is the document once it is open, and the settings' recent files list it at once; a
// window that holds only what its file holds leaves no autosave at its end.
TEST_F(ProgramEnd, TheSceneFileOfTheArgumentOpensInAFolderWithAJapaneseNameAndASpace) {
    const InstalledZepra zepra(temp, "zepra");
    const fs::path folder = temp.Path() / Utf8Path("家 の 図");
    fs::create_directory(folder);
    const std::string scene = Utf8Text(folder / Utf8Path("南 面.scene"));
    SceneFileContent content;
    content.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0, 0, kColourByLayer}};
    WriteSceneFile(scene, content);
    const int status = zepra.Start({scene})->Kill(SIGTERM);
    EXPECT_EQ(ExitCodeOf(status), 0) << ReadBytes(zepra.Errors());
    EXPECT_NE(ReadBytes(zepra.Settings()).find("[RecentFiles]\r\nFile1=" + scene + "\r\n"), std::string::npos)
        << ReadBytes(zepra.Settings());
    EXPECT_FALSE(fs::exists(fs::path(zepra.Settings()).replace_filename("zepra-autosave.scene")));
}

// Each run is ended with SIGTERM and killed a random while later: before the close, while it
// writes the settings, or after the end. The while is drawn from up to a little more than the
// time one undisturbed close takes on this machine. Runs go several at a time.
TEST_F(ProgramEnd, AKillAtAnyMomentOfTheCloseLeavesTheOldOrTheNewSettings) {
    constexpr int kKills = 100, kAtOnce = 10;
    const std::string old = UsersSettings();

    const InstalledZepra first(temp, "undisturbed");
    WriteBytes(first.Settings(), old);
    auto undisturbed = first.Start();
    const auto terminated = std::chrono::steady_clock::now();
    undisturbed->Kill(SIGTERM);
    const auto closeTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - terminated);
    const std::string written = ReadBytes(first.Settings());
    ASSERT_NE(written, old);

    std::vector<InstalledZepra> installed;
    for (int i = 0; i < kAtOnce; ++i) installed.emplace_back(temp, "run" + std::to_string(i));
    std::mt19937 random(20270102);
    std::uniform_int_distribution<long> delay(0, closeTime.count() * 12 / 10);
    int olds = 0, news = 0;
    for (int kill = 0; kill < kKills; kill += kAtOnce) {
        std::vector<std::unique_ptr<ChildProcess>> runs;
        for (const InstalledZepra& zepra : installed) {
            WriteBytes(zepra.Settings(), old);
            runs.push_back(zepra.Start());
        }
        std::vector<std::pair<long, ChildProcess*>> kills;
        for (auto& run : runs) kills.emplace_back(delay(random), run.get());
        std::sort(kills.begin(), kills.end());
        const auto start = std::chrono::steady_clock::now();
        for (auto& run : runs) ::kill(run->pid(), SIGTERM);
        for (auto& [after, run] : kills) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(after));
            ::kill(run->pid(), SIGKILL);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i]->Wait();
            const std::string settings = ReadBytes(installed[i].Settings());
            EXPECT_TRUE(settings == old || settings == written)
                << "kill " << kill + i << ": " << settings.size() << " bytes, " << settings.substr(0, 100);
            (settings == old ? olds : news) += 1;
        }
    }
    std::cout << olds << " kills left the old settings, " << news << " the new (a close takes " << closeTime.count()
              << " µs here)\n";
}

}  // namespace
