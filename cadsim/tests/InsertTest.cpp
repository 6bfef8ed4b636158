// -INSERT reads the file as a block named after it and places it at the picked point with
// the typed scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cadsim/CadContext.h"
#include "cadsim/CommandLine.h"
#include "cadsim/Dxf2000Writer.h"
#include "cadsim/EntityFigure.h"
#include "SimTestSupport.h"

namespace {

// Types -INSERT on a small drawing and checks the block, the insert entity and the log lines that
// come out. The picture to insert is written to disk before each test. The command takes the file
// name, then the options S for scale and R for rotation, then the point, either typed or given
// through UserPoint. Until the point arrives no entity is added, and a cancelled command leaves no
// block behind. The derived fixtures repeat this with a changed file, refused scales and other
// file names.
void WritePicture(const std::string& path) {
    SimDrawing picture;
    picture.layers = {{"0", 7, "CONTINUOUS"}, {"PERSPECTIVE", 5, "CONTINUOUS"}};
    picture.entities = {Entity(SimLine{{-1, -0.5, 0}, {1, 0.5, 0}}, "PERSPECTIVE"),
                        Entity(SimLine{{0, 0, 0}, {0, 2, 0}})};
    std::ofstream(path, std::ios::binary) << WriteDxf2000(picture, {0, 1}, 16);
}

class Insert : public ::testing::Test {
protected:
    void SetUp() override {
        cad_.log = log_.Log();
        WritePicture(path_);
        // This circle is entity 0, so the first insert becomes entity 1, the index that the tests
        // read.
        cad_.drawing.entities = {Entity(SimCircle{{0, 0, 0}, 1})};
        // PERSPECTIVE is left out on purpose: it may come only from the inserted file.
        cad_.drawing.layers = {{"0", 7, "CONTINUOUS"}};
    }

    TempFolder folder_{"insert"};
    std::string path_ = folder_.File("zepra 250303_140709.dxf");  // a space: the name must come in quotes
    LogLines log_;
    CadContext cad_;
    // Works on cad_ itself, so cad_ must be declared first and outlive it.
    CommandLine commands_{cad_};
};

TEST_F(Insert, AddsTheFileAsABlockWithTheScaleAtThePickedPoint) {
    commands_.Type("-INSERT \"" + path_ + "\"\rS 2.5 R 0\r");
    // The options are answered and the point is what is left. ASSERT, because UserPoint below
    // needs a command that waits for it.
    ASSERT_EQ(commands_.Wants(), UserInput::Point);
    EXPECT_EQ(cad_.drawing.entities.size(), 1u);  // nothing yet: the point is still to come

    commands_.UserPoint({100, 200, 0});
    EXPECT_TRUE(commands_.Idle());
    // The block is named after the file without its folder and extension.
    const SimBlock* block = FindBlock(cad_.drawing, "zepra 250303_140709");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->entities.size(), 2u);
    // The file's layers are brought into the drawing together with the block.
    EXPECT_NE(FindLayer(cad_.drawing, "PERSPECTIVE"), nullptr);

    ASSERT_EQ(cad_.drawing.entities.size(), 2u);
    const auto& insert = std::get<SimInsert>(cad_.drawing.entities[1].shape);
    EXPECT_EQ(insert.block, "zepra 250303_140709");
    EXPECT_EQ(insert.scale, (SimPoint{2.5, 2.5, 2.5}));
    EXPECT_EQ(insert.position, (SimPoint{100, 200, 0}));
    // The picture spans x -1 to 1 and y -0.5 to 2. Times 2.5 that is -2.5 to 2.5 and -1.25 to 5,
    // and moved by 100,200 it gives 97.5 to 102.5 and 198.75 to 205.
    Extents placed = ExtentsOf(FigureOf(cad_.drawing, cad_.drawing.entities[1]));
    EXPECT_DOUBLE_EQ(placed.minX, 97.5);
    EXPECT_DOUBLE_EQ(placed.maxX, 102.5);
    EXPECT_DOUBLE_EQ(placed.minY, 198.75);
    EXPECT_DOUBLE_EQ(placed.maxY, 205);
}

TEST_F(Insert, TypedPointAndRotationWork) {
    // The point follows the options directly, and the space behind it completes the command.
    // Without S the scale is 1 on each axis.
    commands_.Type("-INSERT \"" + path_ + "\"\rR 90 10,20,0 ");
    EXPECT_TRUE(commands_.Idle());
    const auto& insert = std::get<SimInsert>(cad_.drawing.entities.at(1).shape);
    EXPECT_EQ(insert.rotationDeg, 90);
    EXPECT_EQ(insert.scale, (SimPoint{1, 1, 1}));
}

// The answer to "redefine?" when the same file is inserted again, with the file changed.
struct RedefineCase {
    const char* name;
    const char* answer;
    // Whether the block takes the new contents and a second insert is added.
    bool redefined;
};

void PrintTo(const RedefineCase& c, std::ostream* out) { *out << c.name; }

class InsertAgain : public Insert, public ::testing::WithParamInterface<RedefineCase> {};

TEST_P(InsertAgain, AsksBeforeRedefiningAndOnlyYesGoesOn) {
    // The first insert, with default scale and rotation, defines the block with its two lines.
    commands_.Type("-INSERT \"" + path_ + "\"\r0,0 ");
    SimDrawing single;
    single.entities = {Entity(SimLine{{0, 0, 0}, {1, 0, 0}})};
    // One line replaces two, so the number of entities in the block tells which contents it has.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read again.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << WriteDxf2000(single, {0}, 16);

    commands_.Type("-INSERT \"" + path_ + "\"\r");
    EXPECT_EQ(commands_.Prompt(),
              "ブロック \"zepra 250303_140709\" は既に存在します．再定義しますか？ [はい(Y)/いいえ(N)] <N>: ");
    // After a yes, 5,5 is the insertion point; otherwise the command is over and 5,5 reaches the
    // prompt.
    commands_.Type(std::string(GetParam().answer) + "\r5,5 ");

    EXPECT_TRUE(commands_.Idle());
    // One block in either case: redefining replaces the contents under the same name.
    ASSERT_EQ(cad_.drawing.blocks.size(), 1u);
    EXPECT_EQ(cad_.drawing.blocks[0].entities.size(), GetParam().redefined ? 1u : 2u);
    // The circle and the first insert make 2, and a second insert makes 3.
    EXPECT_EQ(cad_.drawing.entities.size(), GetParam().redefined ? 3u : 2u);
    // Kept: the command has ended and the point that followed runs as a command.
    EXPECT_EQ(log_.Contains(R"({"event":"block kept","text":"zepra 250303_140709"})"), !GetParam().redefined);
    EXPECT_EQ(log_.Contains(R"({"event":"unknown command","text":"5,5"})"), !GetParam().redefined);
}

// Enter alone takes the default <N>. "S" is neither yes nor no, and it counts as no instead of
// being asked again.
INSTANTIATE_TEST_SUITE_P(Cases, InsertAgain,
                         ::testing::Values(RedefineCase{"Y", "Y", true}, RedefineCase{"LowerYes", "yes", true},
                                           RedefineCase{"Empty", "", false}, RedefineCase{"N", "N", false},
                                           RedefineCase{"No", "No", false}, RedefineCase{"Other", "S", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Insert, EscapeWhileWaitingForThePointInsertsNothing) {
    commands_.Type("-INSERT \"" + path_ + "\"\rS 5.0 R 0\r");
    commands_.Escape();
    EXPECT_TRUE(commands_.Idle());
    EXPECT_EQ(cad_.drawing.entities.size(), 1u);
    // The file has been named by now, but Escape must leave no unused block definition either.
    EXPECT_TRUE(cad_.drawing.blocks.empty());
}

TEST_F(Insert, MissingFileEndsTheCommandAndTheRestRunsAsCommands) {
    // The bare path needs a folder without spaces, or the name would end early.
    commands_.Type("-INSERT " + folder_.File("gone.dxf") + "\rS 5.0 R 0\r");
    EXPECT_TRUE(commands_.Idle());
    EXPECT_TRUE(log_.Contains(R"("event":"file not found")"));
    // With the command over, S is no longer an option but a word at the prompt.
    EXPECT_TRUE(log_.Contains(R"({"event":"unknown command","text":"S"})"));
    EXPECT_EQ(cad_.drawing.entities.size(), 1u);
}

TEST_F(Insert, ScaleWithADecimalCommaIsRefusedAndLogged) {
    // 5,7 is neither cut to 5 nor read as 5.7; a decimal needs a point.
    commands_.Type("-INSERT \"" + path_ + "\"\rS 5,7 R 0\r");
    EXPECT_TRUE(log_.Contains(R"({"event":"invalid number","text":"5,7"})"));
}

// What follows "S": a scale of 0 is refused and asked again, as anything that is no number.
struct ScaleCase {
    const char* name;
    const char* typed;
    double scale;
    // Each refused zero writes one log line, so this is also the number of lines expected.
    int zeroRefusals;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class InsertScale : public Insert, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(InsertScale, ZeroIsRefusedWithTheCadsMessageAndAskedAgain) {
    commands_.Type("-INSERT \"" + path_ + "\"\r" + GetParam().typed);
    // The typed text ends with the scale, so the point comes from the user. It is accepted only
    // once a valid scale has been given.
    commands_.UserPoint({0, 0, 0});
    ASSERT_TRUE(commands_.Idle());
    EXPECT_EQ(std::get<SimInsert>(cad_.drawing.entities.at(1).shape).scale.x, GetParam().scale);
    const auto refusals = std::count_if(log_.lines.begin(), log_.lines.end(), [](const std::string& line) {
        // Event and message must stand in the same line to count as one refusal.
        return line.find(R"("event":"invalid scale")") != std::string::npos &&
               line.find(R"("message":"0 以外の値を指定してください")") != std::string::npos;
    });
    EXPECT_EQ(refusals, GetParam().zeroRefusals);
}

// In "S 0\r\r" the first Enter ends the 0 and the second is the empty answer that gives 1. -0
// compares equal to 0, so "-0 0.0 0.5" is refused twice before 0.5 is taken. A negative scale is
// valid and mirrors the block.
INSTANTIATE_TEST_SUITE_P(Cases, InsertScale,
                         ::testing::Values(
                             // Enter after the refused 0 takes the default.
                             ScaleCase{"ZeroThenEnter", "S 0\r\r", 1, 1}, ScaleCase{"ZeroThenTwo", "S 0 2 ", 2, 1},
                             ScaleCase{"NegativeZeroThenAHalf", "S -0 0.0 0.5 ", 0.5, 2},
                             ScaleCase{"NegativeMirrors", "S -2 ", -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// nan and R are no numbers and 0 is no scale: the CAD still asks for the scale when the text ends.
TEST_F(Insert, ANanScaleAndTheRotationAfterItLeaveTheScaleAskedFor) {
    // While the scale is asked for, R is not an option: nan and R are refused as numbers, then 0
    // as a scale.
    commands_.Type("-INSERT \"" + path_ + "\"\rS nan R 0\r");
    EXPECT_EQ(commands_.Prompt(), "XYZ 軸の尺度を指定 <1>: ");
    // A point does not answer the question for a scale, so nothing is inserted.
    commands_.UserPoint({0, 0, 0});
    EXPECT_EQ(cad_.drawing.entities.size(), 1u);
    EXPECT_TRUE(log_.Contains(R"({"event":"invalid scale","text":"0","message":"0 以外の値を指定してください"})"));
}

// The file on disk, what is typed and what the log shows, with @ for the test's folder.
struct FileNameCase {
    const char* name;
    const char* file;
    const char* typed;
    const char* logged;
};

void PrintTo(const FileNameCase& c, std::ostream* out) { *out << c.name; }

class InsertFileName : public Insert, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(InsertFileName, EndsAtASpaceOutsideQuotes) {
    auto inFolder = [this](std::string text) {
        // Text without an @ passes unchanged, which the expected "inserted" lines need, as they
        // hold only the block name.
        if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, folder_.File(""));
        return text;
    };
    // Written under the full name in each case, so "file not found" can only come from how the
    // typed name was cut.
    WritePicture(folder_.File(GetParam().file));
    commands_.Type("-INSERT " + inFolder(GetParam().typed) + "\rS 2.5 R 0\r10,20 ");
    EXPECT_TRUE(commands_.Idle());
    // The expected text may be just the start of a log line, so fields that follow it do not
    // matter.
    EXPECT_TRUE(log_.Contains(inFolder(GetParam().logged))) << inFolder(GetParam().logged);
}

// In the last case the name ends at "@a", and no such file exists although "a b.dxf" does. A point
// typed as 10,20 is logged with its z as 10,20,0.
INSTANTIATE_TEST_SUITE_P(Cases, InsertFileName,
                         ::testing::Values(FileNameCase{"QuotedWithASpace", "a b.dxf", "\"@a b.dxf\"",
                                                        R"({"event":"inserted","block":"a b","point":"10,20,0")"},
                                           FileNameCase{"QuotedJapanese", "右立面 図.dxf", "\"@右立面 図.dxf\"",
                                                        R"({"event":"inserted","block":"右立面 図")"},
                                           FileNameCase{"BareWithoutSpaces", "ab.dxf", "@ab.dxf",
                                                        R"({"event":"inserted","block":"ab","point":"10,20,0")"},
                                           // The rest of the name and the answers after it run as commands.
                                           FileNameCase{"BareWithASpaceIsCutAtTheSpace", "a b.dxf", "@a b.dxf",
                                                        R"({"event":"file not found","text":"@a"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
