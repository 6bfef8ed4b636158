// cadsim as a real process on a private link folder, driven through the link's client as
// the capture and the insert drive the CAD: select, DXFOUT, GetPoint, -INSERT.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Connection.h"
#include "DxfReader.h"

namespace {

constexpr const char* kProgId = "Cadsim.EndToEnd";

// A private link folder and a scenario beside it, gone with the object.
class PrivateFolder {
public:
    PrivateFolder() {
        char pattern[] = "/tmp/cadsim-e2e-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        setenv("ZEPRA_CADLINK_DIR", (path_ / "link").c_str(), 1);
    }
    ~PrivateFolder() {
        unsetenv("ZEPRA_CADLINK_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::filesystem::path Running() const { return path_ / "link" / "running"; }

private:
    std::filesystem::path path_;
};

// cadsim --headless, ended with SIGTERM (SIGKILL when it will not go) when the object goes.
class CadsimProcess {
public:
    explicit CadsimProcess(std::vector<std::string> args) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            args.insert(args.begin(), CADSIM_PROGRAM);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        std::string line;
        for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) line += c;
        close(ends[0]);
        ready_ = line.rfind("ready ", 0) == 0;
    }
    ~CadsimProcess() { Stop(); }
    bool ready() const { return ready_; }

    // Returns the exit status.
    int Stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid_, &status_, WNOHANG) == 0; ++i) usleep(50'000);
        if (waitpid(pid_, &status_, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ready_ = false;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WaitQuiescent(AutomationObject& application) {
    AutomationRef state = InvokeObject(application, "GetAcadState");
    for (int poll = 0; poll < 20; ++poll) {
        if (InvokeBool(*state, "IsQuiescent")) return true;
    }
    return false;
}

TEST(EndToEnd, CaptureAndInsertRoadsAcrossTwoProcesses) {
    PrivateFolder folder;
    std::ofstream(folder.File("scenario.txt")) << "quiescent-after 2\n"
                                                  "select window -10 -10 6010 3010\n"
                                                  "pick 0 0 0\n"
                                                  "insert-point 30000 0 0\n";
    CadsimProcess cad({"--headless", "--progid", kProgId, "--scenario", folder.File("scenario.txt"), "--log",
                       folder.File("log.jsonl"), std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
    ASSERT_TRUE(cad.ready());

    AutomationRef application = RunningCadObject(kProgId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    document->Invoke("SendCommand", {std::string("(command \"SELECT\")\r")});
    ASSERT_TRUE(WaitQuiescent(*application));
    std::string exchange = folder.File("exchange.dxf");
    document->Invoke("SendCommand", {std::string("FILEDIA 0 ")});
    document->Invoke("SendCommand", {"DXFOUT " + exchange + "\r" + "O P \rV 2000 16\r"});
    document->Invoke("SendCommand", {std::string("FILEDIA 1 ")});
    AutomationRef utility = InvokeObject(*document, "Utility");
    Variant point = utility->Invoke("GetPoint", {OptionalArgument{}, std::string("左下基点を指示 : ")});
    EXPECT_EQ(std::get<std::vector<double>>(point), (std::vector<double>{0, 0, 0}));

    // The right elevation of the sample house: the roof lines and the outlines of the wall,
    // the door and two windows; its label lies below the window.
    DxfRecordArrays read;
    DxfRead(read, exchange);
    EXPECT_EQ(read.DxfLines.size(), 3u);
    EXPECT_EQ(read.DxfPolylines.size(), 4u);
    EXPECT_TRUE(read.DxfTexts.empty());

    document->Invoke("SendCommand", {"-INSERT " + exchange + "\rS 5.0 R 0\r"});
    ASSERT_TRUE(WaitQuiescent(*application));
    document->Invoke("SendCommand", {"DXFOUT " + folder.File("all.dxf") + "\r16\r"});
    DxfRead(read, folder.File("all.dxf"));
    ASSERT_EQ(read.DxfInserts.size(), 2u);
    EXPECT_EQ(read.DxfInserts[1].name, "exchange");
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].scale.x), 5);
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].base.x), 30000);

    std::string log = ReadFile(folder.File("log.jsonl"));
    EXPECT_NE(log.find(R"("args":["(command \"SELECT\")\r"])"), std::string::npos);
    EXPECT_NE(log.find(R"(exchange.dxf\rO P \rV 2000 16\r"])"), std::string::npos) << "each send is one line, whole";

    EXPECT_EQ(cad.Stop(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Running())) << "SIGTERM removes the socket";
}

TEST(EndToEnd, BadScenarioStopsTheStart) {
    PrivateFolder folder;
    std::ofstream(folder.File("scenario.txt")) << "select all\npick 1 2\n";
    CadsimProcess cad({"--headless", "--progid", kProgId, "--scenario", folder.File("scenario.txt")});
    EXPECT_FALSE(cad.ready());
    EXPECT_NE(cad.Stop(), 0);
}

}  // namespace
