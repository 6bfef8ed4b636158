// cadsim as a real process on a private link folder, driven through the link's client as
// the capture and the insert drive the CAD: select, DXFOUT, GetPoint, -INSERT.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CadsimProcess.h"
#include "Connection.h"
#include "DxfReader.h"

namespace {

constexpr const char* kProgId = "Cadsim.EndToEnd";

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
