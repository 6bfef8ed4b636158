// DXFOUT writes the previous selection as DXF 2000 that our reader reads back unchanged and
// that an independent strict checker accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cadsim/CadContext.h"
#include "cadsim/CommandLine.h"
#include "cadsim/DrawingFromDxf.h"
#include "cadsim/Dxf2000Writer.h"
#include "dxf/DxfReader.h"
#include "SimTestSupport.h"
#include "testsupport/FileBytes.h"

namespace {

// Runs DXFOUT through the command line on drawings held in memory, then reads the file back with
// DxfRead or LoadDrawing or searches its raw bytes. The file name comes first and the option
// answers follow: "O P " with an Enter takes the previous selection, leaving O out takes the whole
// drawing, and the last number sets the decimals. With FILEDIA off the command finishes inside
// Type, so the file is complete when a test opens it. Drawing() supplies the contents for most
// tests, and their expected counts and values depend on it.
constexpr double kThird = 1.0 / 3.0;

// Every kind of entity once, a block inserted twice over, and one line that is not selected.
CadContext Drawing() {
    CadContext cad;
    // The Japanese layer name has to survive the encoding in both directions.
    cad.drawing.layers = {{"0", 7, "CONTINUOUS"}, {"WALL", 1, "CONTINUOUS"}, {"窓", 4, "DASHED"}};
    SimBlock mark{
        "MARK", {0, 0, 0}, {Entity(SimLine{{0, 0, 0}, {kThird, 1, 0}}), Entity(SimCircle{{0, 0, 0}, 2}, "窓")}};
    // OUTER holds nothing but an insert of MARK, so the writer reaches MARK only by following
    // inserts inside blocks.
    cad.drawing.blocks = {mark, {"OUTER", {1, 1, 0}, {Entity(SimInsert{"MARK", {0, 0, 0}, {1, 1, 1}, 0})}}};
    // The coordinates need up to 17 digits, so a loss of precision on the way through the file
    // shows up in the exact comparisons.
    SimEntity red = Entity(SimLine{{1234.5678901234567, -0.1, 0}, {kThird, 98765.4321, 7}}, "WALL");
    // Colour and line type differ from those of layer WALL, so a reader or writer that fell back
    // to the layer would be noticed.
    red.color = 3;
    red.ltype = "HIDDEN";
    // The position in this list is the index that a selection uses, so a change of order must be
    // carried over to previousSelection.
    cad.drawing.entities = {
        red,
        Entity(SimPolyline{{{{0, 0, 0}, 0}, {{100, 0, 0}, 1}, {{100, 100, 0}, -0.25}}, true, 0}, "WALL"),
        Entity(SimCircle{{10, 20, 0}, 5.5}, "窓"),
        Entity(SimArc{{-10, -20, 0}, 3, 30, 300}),
        Entity(SimText{{1, 2, 0}, {}, 250, 1, 15, 0, 0, false, "右立面 A"}),
        Entity(SimInsert{"OUTER", {500, 600, 0}, {2, 2, 2}, 45}),
        Entity(SimLine{{-1, -1, 0}, {-2, -2, 0}}),
    };
    // Index 6, the second line, stays out: exports of this set hold one line and exports of the
    // whole drawing two.
    cad.previousSelection = {0, 1, 2, 3, 4, 5};
    return cad;
}

class DxfOut : public ::testing::Test {
protected:
    // Each answer must bring its own space or Enter. A failed ASSERT here leaves only this helper,
    // and the calling test goes on.
    void Export(CadContext& cad, const std::string& answers) {
        cad.fileDialogs = false;  // FILEDIA 0, as ZEPRA sets it: the name comes from the command line
        CommandLine commands(cad);
        commands.Type("DXFOUT \"" + path_ + "\"\r" + answers);
        // A command that still waited for an answer would not have finished the export.
        ASSERT_TRUE(commands.Idle());
    }

    // Must be declared before path_, which is built from it: members are initialised in the order
    // of declaration.
    TempFolder folder_{"dxfout"};
    std::string path_ = folder_.File("ex change.dxf");  // a space: the name must come in quotes
};

TEST_F(DxfOut, PreviousSetReadsBackWithTheSameEntitiesAndCoordinates) {
    CadContext cad = Drawing();
    Export(cad, "O P \rV 2000 16\r");
    DxfRecordArrays read;
    std::string report;
    // The callback receives what the reader has to report, so an empty string means that it
    // reported nothing.
    DxfRead(read, path_, [&](const std::string& text) { report = text; });
    ASSERT_EQ(report, "");

    ASSERT_EQ(read.DxfLines.size(), 1u);
    const TAcadLineBlk& line = read.DxfLines[0];
    // Compared exactly and not within a tolerance: 16 decimals must bring back the same double.
    EXPECT_EQ(static_cast<double>(line.st.x), 1234.5678901234567);
    EXPECT_EQ(static_cast<double>(line.st.y), -0.1);
    EXPECT_EQ(static_cast<double>(line.ed.x), kThird);
    EXPECT_EQ(static_cast<double>(line.ed.z), 7);
    EXPECT_EQ(read.Name(line.layer), "WALL");
    EXPECT_EQ(line.color, 3);
    EXPECT_EQ(read.Name(line.ltype), "HIDDEN");

    ASSERT_EQ(read.DxfPolylines.size(), 1u);
    // Bit 1 of group code 70 marks a closed polyline. The mask leaves the other flags out of the
    // comparison.
    EXPECT_EQ(read.DxfPolylines[0].code70 & 1, 1);
    ASSERT_EQ(read.DxfVertices.size(), 3u);
    // Group code 42 is the bulge, the tangent of a quarter of the arc's angle: 1 is a half circle,
    // and a negative value turns clockwise.
    EXPECT_EQ(read.DxfVertices[1].code42, 1);
    EXPECT_EQ(read.DxfVertices[2].code42, -0.25);
    EXPECT_EQ(static_cast<double>(read.DxfVertices[2].code10.y), 100);

    ASSERT_EQ(read.DxfCircles.size(), 1u);
    EXPECT_EQ(read.DxfCircles[0].hankei, 5.5);
    EXPECT_EQ(read.Name(read.DxfCircles[0].layer), "窓");
    ASSERT_EQ(read.DxfArcs.size(), 1u);
    EXPECT_EQ(read.DxfArcs[0].st, 30);
    EXPECT_EQ(read.DxfArcs[0].ed, 300);
    ASSERT_EQ(read.DxfTexts.size(), 1u);
    EXPECT_EQ(read.DxfTexts[0].str, "右立面 A");
    EXPECT_EQ(read.DxfTexts[0].code50, 15);

    ASSERT_EQ(read.DxfInserts.size(), 1u);
    EXPECT_EQ(read.Name(read.DxfInserts[0].name), "OUTER");
    EXPECT_EQ(static_cast<double>(read.DxfInserts[0].scale.y), 2);
    EXPECT_EQ(read.DxfInserts[0].rotate, 45);
    // The inserted block and the block that it inserts in turn, with their contents.
    std::vector<std::string> blocks;
    for (const TBlockBlk& block : read.DxfBlocks) blocks.push_back(block.name);
    // The two layout blocks come first, then OUTER, and MARK after the block that led to it,
    // although the drawing lists MARK first.
    EXPECT_EQ(blocks, (std::vector<std::string>{"*Model_Space", "*Paper_Space", "OUTER", "MARK"}));
    // Lines inside block definitions are kept apart from DxfLines; this one is MARK's.
    ASSERT_EQ(read.BlockLines.size(), 1u);
    EXPECT_EQ(static_cast<double>(read.BlockLines[0].ed.x), kThird);
}

TEST_F(DxfOut, WritesShortestDigitsWithAPointAndCrLf) {
    CadContext cad = Drawing();
    Export(cad, "O P \rV 2000 16\r");
    std::string text = ReadBytes(path_);
    // The space before 20 is part of the check: group codes are padded on the left to three
    // characters.
    EXPECT_NE(text.find(" 20\r\n-0.1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n0.3333333333333333\r\n"), std::string::npos);
    // AC1015 is the version mark of DXF 2000.
    EXPECT_NE(text.find("$ACADVER\r\n  1\r\nAC1015\r\n"), std::string::npos);
}

// What real exports hold: the reader must take exponents and "0.0" alike.
TEST_F(DxfOut, ExponentFormReadsBackExactly) {
    CadContext cad;
    // Pi is rounded in a double, so the cosine of its half is tiny but not zero.
    const double nearlyZero = std::cos(std::acos(-1.0) / 2);  // 6.123233995736766E-17
    cad.drawing.entities = {Entity(SimLine{{nearlyZero, 0, 0}, {1e20, -2.5e-9, 0}})};
    // No O comes before the number, so the line is written although nothing is selected.
    Export(cad, "16\r");
    const std::string text = ReadBytes(path_);
    EXPECT_NE(text.find("\r\n6.123233995736766E-17\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n1.0E+20\r\n"), std::string::npos);
    DxfRecordArrays read;
    DxfRead(read, path_);
    ASSERT_EQ(read.DxfLines.size(), 1u);
    EXPECT_EQ(static_cast<double>(read.DxfLines[0].st.x), nearlyZero);
    EXPECT_EQ(static_cast<double>(read.DxfLines[0].ed.x), 1e20);
    EXPECT_EQ(static_cast<double>(read.DxfLines[0].ed.y), -2.5e-9);
}

// At 16 decimals the value keeps the digits it needs, so 6.1E-17 does not round away, while 8
// decimals cut 1234.5678901234567 to 1234.56789012. A value that rounds to zero loses its sign:
// -1e-7 at 6 decimals gives "0.0", as -0.0 does. A whole number still gets a point and one digit,
// even at 0 decimals.
TEST(DxfReal, HasTheFormOfARealCadsExport) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 16, "0.0"},
        {-0.0, 16, "0.0"},
        {100, 16, "100.0"},
        {1000000, 16, "1000000.0"},
        {-0.1, 16, "-0.1"},
        {1234.5678901234567, 16, "1234.5678901234567"},
        {6.123233995736766e-17, 16, "6.123233995736766E-17"},
        {-1e-5, 16, "-1.0E-05"},
        {1e20, 16, "1.0E+20"},
        {1234.5678901234567, 8, "1234.56789012"},
        {2.5, 8, "2.5"},
        {-1e-7, 6, "0.0"},
        {7, 0, "7.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDxfReal(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(DxfOut, IndependentCheckerAcceptsTheFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    CadContext cad = Drawing();
    Export(cad, "O P \rV 2000 16\r");
    // The command goes through the shell, and the path holds a space, hence the single quotes.
    std::string command = std::string("python3 ") + CADSIM_TESTS_DIR + "/check_dxf_pairs.py '" + path_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(DxfOut, WithoutObjectsTheWholeDrawingIsWritten) {
    CadContext cad = Drawing();
    // A number in place of O means no choice of objects, here with 8 decimals.
    Export(cad, "8\r");
    DxfRecordArrays read;
    DxfRead(read, path_);
    EXPECT_EQ(read.DxfLines.size(), 2u);
    EXPECT_NE(ReadBytes(path_).find("\r\n1234.56789012\r\n"), std::string::npos);
}

TEST_F(DxfOut, NothingSelectedEverGivesAnEmptyEntitiesSection) {
    CadContext cad = Drawing();
    // P then finds nothing. This differs from leaving O out: an empty choice writes no entities
    // and not the whole drawing.
    cad.previousSelection.clear();
    Export(cad, "O P \rV 2000 16\r");
    DxfRecordArrays read;
    DxfRead(read, path_);
    EXPECT_TRUE(read.DxfLines.empty());
    EXPECT_TRUE(read.DxfInserts.empty());
    // ENDSEC follows the section name at once, so the section is present but empty.
    EXPECT_NE(ReadBytes(path_).find("ENTITIES\r\n  0\r\nENDSEC"), std::string::npos);
}

TEST_F(DxfOut, UnwritablePathIsLoggedAndTheCommandEnds) {
    LogLines log;
    CadContext cad = Drawing();
    cad.log = log.Log();
    // The parent folder does not exist, so the file cannot be created. Export still requires the
    // command line to be idle afterwards.
    path_ = folder_.File("no such folder/x.dxf");
    Export(cad, "O P \rV 2000 16\r");
    EXPECT_TRUE(log.Contains(R"("event":"dxfout failed")"));
}

// What is typed, with @ for the test's folder, and the one file that it writes there.
struct FileNameCase {
    const char* name;
    const char* typed;
    const char* written;
};

void PrintTo(const FileNameCase& c, std::ostream* out) { *out << c.name; }

class DxfOutFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(DxfOutFileName, EndsAtASpaceOutsideQuotes) {
    TempFolder folder("dxfout-name");
    std::string typed = GetParam().typed;
    // Each case needs an @, because replace throws when find gives npos. The bare names also need
    // a folder path without spaces.
    typed.replace(typed.find('@'), 1, folder.File(""));
    CadContext cad = Drawing();
    cad.fileDialogs = false;
    CommandLine commands(cad);
    commands.Type(typed);
    EXPECT_TRUE(commands.Idle());

    std::vector<std::string> files;
    // Listing the folder catches an extra file as well as a wrong name.
    for (const auto& entry : std::filesystem::directory_iterator(folder.File(""))) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, (std::vector<std::string>{GetParam().written}));
    DxfRecordArrays read;
    DxfRead(read, folder.File(GetParam().written));
    // One line and not two shows that O P was still understood, even after the piece of a name
    // that was refused.
    EXPECT_EQ(read.DxfLines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfOutFileName,
    ::testing::Values(
        FileNameCase{"QuotedWithASpace", "DXFOUT \"@ex change.dxf\"\rO P \rV 2000 16\r", "ex change.dxf"},
        FileNameCase{"QuotedJapanese", "DXFOUT \"@右立面 図.dxf\"\rO P \rV 2000 16\r", "右立面 図.dxf"},
        FileNameCase{"BareWithoutSpaces", "DXFOUT @exchange.dxf\rO P \rV 2000 16\r", "exchange.dxf"},
        // The rest of the name is taken as an option that does not fit; the file goes to "ex".
        FileNameCase{"BareWithASpaceIsCutAtTheSpace", "DXFOUT @ex change.dxf\rO P \rV 2000 16\r", "ex.dxf"},
        FileNameCase{"WithoutExtensionGetsDxf", "DXFOUT @exchange\rO P \rV 2000 16\r", "exchange.dxf"},
        FileNameCase{"OtherExtensionGetsDxfToo", "DXFOUT @exchange.txt\rO P \rV 2000 16\r", "exchange.txt.dxf"},
        FileNameCase{"UpperCaseExtensionIsKept", "DXFOUT @EXCHANGE.DXF\rO P \rV 2000 16\r", "EXCHANGE.DXF"},
        FileNameCase{"LispStringHoldsItsSpaces", "(command \"DXFOUT\" \"@ex change.dxf\" \"O\" \"P\" \"\" \"16\")\r",
                     "ex change.dxf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfOutReadBack, SampleHouseSurvivesTheRoundTrip) {
    SimDrawing house = LoadDrawing(std::string(ZEPRA_SAMPLES_DIR) + "/house.dxf");
    // With an empty house the comparisons below would pass without checking an entity.
    ASSERT_FALSE(house.entities.empty());
    TempFolder folder("house");
    CadContext cad;
    cad.drawing = house;
    cad.fileDialogs = false;
    CommandLine commands(cad);
    commands.Type("DXFOUT " + folder.File("all.dxf") + "\r16\r");
    SimDrawing again = LoadDrawing(folder.File("all.dxf"));
    // Has to stop the test on a mismatch, since the loop uses the indices of the first drawing on
    // the second.
    ASSERT_EQ(again.entities.size(), house.entities.size());
    for (std::size_t i = 0; i < house.entities.size(); ++i) {
        // The index of the variant tells the kind of shape, so this compares kinds and not
        // coordinates.
        EXPECT_EQ(again.entities[i].shape.index(), house.entities[i].shape.index()) << i;
        EXPECT_EQ(again.entities[i].layer, house.entities[i].layer) << i;
        EXPECT_EQ(again.entities[i].color, house.entities[i].color) << i;
    }
    ASSERT_NE(FindBlock(again, "NORTH"), nullptr);
    EXPECT_EQ(FindBlock(again, "NORTH")->entities.size(), FindBlock(house, "NORTH")->entities.size());
}

}  // namespace
