// cadsim as a real process on a private link folder, driven through the link's client as
// the capture and the insert drive the CAD: select, DXFOUT, GetPoint, -INSERT; and what it
// leaves behind when it is stopped.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "cadlink/Connection.h"
#include "cadsim/Dxf2000Writer.h"
#include "dxf/DxfReader.h"
#include "SimTestSupport.h"
#include "testsupport/CadsimLog.h"
#include "testsupport/CadsimProcess.h"
#include "testsupport/LinkFolder.h"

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
    LinkFolder folder;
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
    document->Invoke("SendCommand", {"FILEDIA 0 DXFOUT " + folder.File("all.dxf") + "\r16\r"});
    DxfRead(read, folder.File("all.dxf"));
    ASSERT_EQ(read.DxfInserts.size(), 2u);
    EXPECT_EQ(read.Name(read.DxfInserts[1].name), "exchange");
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].scale.x), 5);
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].base.x), 30000);

    const std::string log = CadsimLog(folder.File("log.jsonl")).Text();
    EXPECT_NE(log.find(R"("args":["(command \"SELECT\")\r"])"), std::string::npos);
    EXPECT_NE(log.find(R"(exchange.dxf\rO P \rV 2000 16\r"])"), std::string::npos) << "each send is one line, whole";

    EXPECT_EQ(cad.Stop(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Running())) << "SIGTERM removes the socket";
}

// Pixels that are not the background in the columns from the given one to the right edge.
int InkFromColumn(const QImage& picture, int firstColumn) {
    const QRgb background = picture.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = firstColumn; x < picture.width(); ++x) ink += picture.pixel(x, y) != background;
    }
    return ink;
}

TEST(EndToEnd, StopLeavesTheWholeDrawingAndItsPicture) {
    LinkFolder folder;
    std::ofstream(folder.File("scenario.txt")) << "insert-point 30000 0 0\n";
    // A square of 1000 that, five times as large, lies well right of the house (x 0 to 21000).
    SimDrawing square;
    square.entities = {Entity(SimLine{{0, 0, 0}, {1000, 0, 0}}), Entity(SimLine{{1000, 0, 0}, {1000, 1000, 0}}),
                       Entity(SimLine{{1000, 1000, 0}, {0, 1000, 0}}), Entity(SimLine{{0, 1000, 0}, {0, 0, 0}})};
    const std::string block = folder.File("some file.dxf");
    std::ofstream(block, std::ios::binary) << WriteDxf2000(square, {0, 1, 2, 3}, 16);
    CadsimProcess cad({"--headless", "--progid", kProgId, "--scenario", folder.File("scenario.txt"), "--save",
                       folder.File("all.dxf"), "--snapshot", folder.File("view.png"),
                       std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf"});
    ASSERT_TRUE(cad.ready());

    AutomationRef application = RunningCadObject(kProgId);
    AutomationRef document = InvokeObject(*application, "ActiveDocument");
    document->Invoke("SendCommand", {"-INSERT \"" + block + "\"\rS 5.0 R 0\r"});
    ASSERT_TRUE(WaitQuiescent(*application));
    ASSERT_EQ(cad.Stop(), 0);

    DxfRecordArrays read;
    DxfRead(read, folder.File("all.dxf"));
    ASSERT_EQ(read.DxfInserts.size(), 2u);  // the house's north arrow and the square
    EXPECT_EQ(read.Name(read.DxfInserts[1].name), "some file");
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].base.x), 30000);
    EXPECT_EQ(static_cast<double>(read.DxfInserts[1].scale.x), 5);

    QImage picture(QString::fromStdString(folder.File("view.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(InkFromColumn(picture, 0), 0);
    // Fitted to the whole drawing, the square takes the right end of the picture.
    EXPECT_GT(InkFromColumn(picture, picture.width() * 4 / 5), 0) << "the inserted block is drawn in place";
}

TEST(EndToEnd, DrawingThatCannotBeSavedFailsTheStop) {
    LinkFolder folder;
    CadsimProcess cad({"--headless", "--progid", kProgId, "--save", folder.File("no such folder/all.dxf")});
    ASSERT_TRUE(cad.ready());
    EXPECT_GT(ExitCodeOf(cad.Stop()), 0);
}

TEST(EndToEnd, BadScenarioStopsTheStart) {
    LinkFolder folder;
    std::ofstream(folder.File("scenario.txt")) << "select all\npick 1 2\n";
    CadsimProcess cad({"--headless", "--progid", kProgId, "--scenario", folder.File("scenario.txt")});
    EXPECT_FALSE(cad.ready());
    EXPECT_NE(cad.Stop(), 0);
}

}  // namespace
