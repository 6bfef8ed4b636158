// The scenario file and the headless user that plays it.
#include <gtest/gtest.h>

#include "cadsim/Scenario.h"
#include "cadsim/ScenarioUser.h"
#include "SimTestSupport.h"

namespace {

using Kind = ScenarioStep::Kind;

// The input mixes line ends, comments and several steps in one literal. Twelve steps must remain,
// in the order of the text, which is why fixed indices can be used below.
TEST(ScenarioParse, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    auto steps = ParseScenario(
        "# capture of the right elevation\r\n"
        "\n"
        "busy 2\n"
        "select window 0 0 6000.5 3000   # the whole view\n"
        "select all\nselect none\nselect cancel\n"
        "quiescent-after 3\n"
        "pick 0 -1e3 0.25\npick cancel\n"
        "insert-point 1 2 3\nreject 1\n"
        "minimise\nforeground-away\n");
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, Kind::Busy);
    EXPECT_EQ(steps[0].count, 2);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::SelectWindow);
    EXPECT_EQ(steps[1].window.x2, 6000.5);
    // The step keeps its source line whole, trailing comment included, although the values were
    // read without that comment.
    EXPECT_EQ(steps[1].text, "select window 0 0 6000.5 3000   # the whole view");
    EXPECT_EQ(steps[6].kind, Kind::Pick);
    // Exponents are accepted: -1e3 is read as -1000.
    EXPECT_EQ(steps[6].point, (SimPoint{0, -1000, 0.25}));
    EXPECT_EQ(steps[7].kind, Kind::PickCancel);
    EXPECT_EQ(steps[8].kind, Kind::InsertPoint);
    EXPECT_EQ(steps[9].kind, Kind::Reject);
    EXPECT_EQ(steps[10].kind, Kind::Minimise);
    EXPECT_EQ(steps[11].kind, Kind::ForegroundAway);
}

struct BadLine {
    const char* text;
    const char* message;
};

class ScenarioBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioBadLine, IsReportedWithItsLineNumber) {
    std::string text = std::string("select all\n# fine so far\n") + GetParam().text + "\npick 1 2 3\n";
    try {
        ParseScenario(text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(std::string(error.what()), std::string("line 3: ") + GetParam().message);
    }
}

// Words are counted after the step's name: "select window 1 2 3" has four where five are needed.
// Counts have an upper bound too, as 1e10 is whole yet refused. Coordinates must be finite, so
// 1e999, which overflows a double, is treated like inf and nan. Step names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Cases, ScenarioBadLine,
                         ::testing::Values(BadLine{"select window 1 2 3", "select takes 5 words after it"},
                                           BadLine{"select some", "select takes window, all, none or cancel"},
                                           BadLine{"pick 1,5 2 3", "not a number: \"1,5\""},
                                           BadLine{"pick 1 2", "pick takes 3 words after it"},
                                           BadLine{"busy -1", "a count must be a whole number from 0"},
                                           BadLine{"busy 1.5", "a count must be a whole number from 0"},
                                           BadLine{"busy 1e10", "a count must be a whole number from 0"},
                                           BadLine{"busy inf", "not a number: \"inf\""},
                                           BadLine{"pick nan 0 0", "not a number: \"nan\""},
                                           BadLine{"insert-point 0 -infinity 0", "not a number: \"-infinity\""},
                                           BadLine{"select window 0 0 1e999 1", "not a number: \"1e999\""},
                                           BadLine{"minimise now", "minimise takes 0 words after it"},
                                           BadLine{"Select all", "unknown step \"Select\""},
                                           BadLine{"wait 3", "unknown step \"wait\""}));

// Two short lines, one in each half of the sheet.
SimDrawing TwoLines() {
    // Selection sets in the tests below refer to these lines by index: 0 spans x 0 to 10, and 1
    // spans x 100 to 110.
    SimDrawing drawing;
    drawing.entities = {Entity(SimLine{{0, 0, 0}, {10, 0, 0}}), Entity(SimLine{{100, 0, 0}, {110, 0, 0}})};
    return drawing;
}

// A session wired to a user that plays the given scenario. The session is handed the address of
// the member user, so a copied or moved object would still point to the old one.
struct PlayedSession {
    explicit PlayedSession(const std::string& scenario)
        : session(TwoLines(), log.Log()), user(ParseScenario(scenario), session, window) {
        session.SetUser(&user);
    }
    // The order of these members matters: the session is built from the log, and the user from the
    // session and the window.
    LogLines log;
    CadSession session;
    HeadlessWindow window;
    ScenarioUser user;
};

// With quiescent-after 2 the first two polls answer false and leave the selection untouched. The
// third plays the select step and answers true, and GetPoint then takes the following step.
TEST(ScenarioUser, SelectsWhenPolledAfterTheHeldPolls) {
    PlayedSession played("quiescent-after 2\nselect window 90 -1 200 1\npick 100 0 0\n");
    played.session.SendCommand("(command \"SELECT\")\r");
    EXPECT_FALSE(played.session.IsQuiescent());
    EXPECT_FALSE(played.session.IsQuiescent());
    EXPECT_TRUE(played.session.Cad().previousSelection.empty());
    EXPECT_TRUE(played.session.IsQuiescent());
    // The window from x 90 to 200 encloses only the second line, hence index 1.
    EXPECT_EQ(played.session.Cad().previousSelection, (SelectionSet{1}));
    EXPECT_EQ(played.session.GetPoint("左下基点を指示 : "), (SimPoint{100, 0, 0}));
}

// With no steps left, polling never ends the selection, however often it is repeated; Escape does.
// A pick can't wait like that, so it returns no point at once.
TEST(ScenarioUser, ExhaustedScenarioLeavesTheSelectionOpenAndCancelsPicks) {
    PlayedSession played("");
    played.session.SendCommand("(command \"SELECT\")\r");
    EXPECT_FALSE(played.session.IsQuiescent());
    EXPECT_FALSE(played.session.IsQuiescent());
    EXPECT_EQ(played.session.GetPoint("p"), std::nullopt);
    played.session.Escape();
    EXPECT_TRUE(played.session.IsQuiescent());
}

// The selection finds a pick step at the head of the scenario. Two polls must log that only once,
// and the step must stay in place for the GetPoint that it fits.
TEST(ScenarioUser, StepOfTheWrongKindIsLoggedOnceAndKept) {
    PlayedSession played("pick 1 2 3\n");
    played.session.SendCommand("(command \"SELECT\")\r");
    played.session.IsQuiescent();
    played.session.IsQuiescent();
    int mismatches = 0;
    for (const std::string& line : played.log.lines) mismatches += line.find("scenario mismatch") != std::string::npos;
    EXPECT_EQ(mismatches, 1);
    // Closes the selection that no step could answer, before the point is asked for.
    played.session.Escape();
    EXPECT_EQ(played.session.GetPoint("p"), (SimPoint{1, 2, 3}));
}

// The first selection stores both lines. The second is cancelled, which still makes the session
// quiescent but must leave the stored set at 0 and 1.
TEST(ScenarioUser, CancelledSelectionAndPickKeepTheStateAsItWas) {
    PlayedSession played("select all\nselect cancel\npick cancel\n");
    played.session.SendCommand("SELECT ");
    EXPECT_TRUE(played.session.IsQuiescent());
    played.session.SendCommand("SELECT ");
    EXPECT_TRUE(played.session.IsQuiescent());
    EXPECT_EQ(played.session.Cad().previousSelection, (SelectionSet{0, 1}));
    EXPECT_EQ(played.session.GetPoint("p"), std::nullopt);
}

// DXFOUT writes the two lines to a file that -INSERT then reads back. The insert command gives a
// scale and a rotation but no point, so the drawing stays at two entities until UserTurn plays the
// insert-point step.
TEST(ScenarioUser, InsertPointPlacesTheBlockOnTheUsersTurn) {
    TempFolder folder("scenario-insert");
    PlayedSession played("insert-point 5 6 0\n");
    played.session.SendCommand("FILEDIA 0 DXFOUT " + folder.File("a.dxf") + "\r16\r");
    played.session.SendCommand("-INSERT " + folder.File("a.dxf") + "\rS 2.0 R 0\r");
    EXPECT_EQ(played.session.Cad().drawing.entities.size(), 2u);
    played.session.UserTurn();
    // Must be fatal on failure, since the next line reads index 2.
    ASSERT_EQ(played.session.Cad().drawing.entities.size(), 3u);
    EXPECT_EQ(std::get<SimInsert>(played.session.Cad().drawing.entities[2].shape).position, (SimPoint{5, 6, 0}));
}

}  // namespace
