// The command line: answers in pieces and several per send, the two endings, quotes, Lisp, Escape.
#include <gtest/gtest.h>

#include "cadsim/CadContext.h"
#include "cadsim/CommandLine.h"
#include "SimTestSupport.h"

namespace {

struct StreamCase {
    const char* name;
    std::vector<std::string> sends;
    SimPoint lastPoint;
    bool fileDialogs;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class CommandStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CommandStream, EndsAnswersAtSpaceOrEnterWhereverTheSendsAreCut) {
    CadContext cad;
    CommandLine commands(cad);
    for (const std::string& send : GetParam().sends) commands.Type(send);
    EXPECT_EQ(cad.lastPoint, GetParam().lastPoint);
    EXPECT_EQ(cad.fileDialogs, GetParam().fileDialogs);
    EXPECT_TRUE(commands.Idle());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandStream,
    ::testing::Values(
        StreamCase{"OneSendEndedBySpace", {"LASTPOINT 123,456,789 "}, {123, 456, 789}, true},
        StreamCase{"PiecesCutInsideWordsAndNumbers", {"LAST", "POINT 1", "2.5,-3", ",4\r"}, {12.5, -3, 4}, true},
        StreamCase{"EnterEndsToo", {"lastpoint\r5,6\r"}, {5, 6, 0}, true},
        StreamCase{"SeveralCommandsInOneSend", {"LASTPOINT 1,2,3 FILEDIA 0 "}, {1, 2, 3}, false},
        StreamCase{"LaterSendWins", {"FILEDIA 0 ", "FILEDIA 1 "}, {}, true},
        StreamCase{"BadValueAsksAgain", {"FILEDIA 2 0 "}, {}, false},
        StreamCase{"QuotesAreNotPartOfTheAnswer", {"\"LASTPOINT\" \"7,", "8,9\"\r"}, {7, 8, 9}, true},
        // Quoted, "1,2 3,4" is one answer that does not fit and 5,6 answers again; bare, 1,2
        // would answer and the rest would run as commands.
        StreamCase{"SpaceInsideQuotesDoesNotEndTheAnswer", {"LASTPOINT \"1,2 3,4\" 5,6 "}, {5, 6, 0}, true},
        StreamCase{"EnterEndsTheAnswerEvenInsideQuotes", {"LASTPOINT \"1,2\r"}, {1, 2, 0}, true},
        // Not numbers: each asks again, and the last answer is taken.
        StreamCase{
            "NanAndInfinityAskAgain", {"LASTPOINT nan,0 1,inf NAN,1,2 -Infinity,0 4,nan(1) 7,8 "}, {7, 8, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UnknownCommandIsLoggedAndTheNextOneRuns) {
    LogLines log;
    CadContext cad;
    cad.log = log.Log();
    CommandLine commands(cad);
    commands.Type("ZOOMX LASTPOINT 1,1 ");
    EXPECT_TRUE(log.Contains(R"({"event":"unknown command","text":"ZOOMX"})"));
    EXPECT_EQ(cad.lastPoint, (SimPoint{1, 1, 0}));
}

TEST(CommandLine, LispSelectStaysBusyUntilTheSelectionEnds) {
    CadContext cad;
    cad.previousSelection = {7};
    CommandLine commands(cad);
    commands.Type("(command \"SEL");
    EXPECT_TRUE(commands.Idle());
    commands.Type("ECT\")\r");
    ASSERT_FALSE(commands.Idle());
    EXPECT_EQ(commands.Wants(), UserInput::Selection);
    commands.UserPicks({0, 2});
    commands.UserPicks({1});
    EXPECT_FALSE(commands.Idle());
    commands.UserEnter();
    EXPECT_TRUE(commands.Idle());
    EXPECT_EQ(cad.previousSelection, (SelectionSet{0, 1, 2}));
}

TEST(CommandLine, SpacesInsideLispDoNotEndIt) {
    CadContext cad;
    CommandLine commands(cad);
    commands.Type("(command  \"LASTPOINT\" \"4,5,6\")\r");
    EXPECT_EQ(cad.lastPoint, (SimPoint{4, 5, 6}));
}

TEST(CommandLine, EmptySelectionKeepsThePreviousSet) {
    CadContext cad;
    cad.previousSelection = {3};
    CommandLine commands(cad);
    commands.Type("SELECT \r");
    EXPECT_TRUE(commands.Idle());
    EXPECT_EQ(cad.previousSelection, (SelectionSet{3}));
}

TEST(CommandLine, EscapeCancelsTheSelectionAndDropsUnfinishedTyping) {
    LogLines log;
    CadContext cad;
    cad.log = log.Log();
    cad.previousSelection = {3};
    CommandLine commands(cad);
    commands.Type("(command \"SELECT\")\r");
    commands.UserPicks({0});
    commands.Escape();
    EXPECT_TRUE(commands.Idle());
    EXPECT_EQ(cad.previousSelection, (SelectionSet{3}));
    EXPECT_TRUE(log.Contains(R"("event":"cancelled","text":"SELECT")"));

    commands.Type("LASTPOINT 9,9");
    commands.Escape();
    commands.Type(" ");
    EXPECT_EQ(cad.lastPoint, (SimPoint{}));
}

TEST(CommandLine, TypedPreviousAndAllAnswerTheSelection) {
    CadContext cad;
    cad.drawing.entities = {Entity(SimLine{}), Entity(SimLine{}), Entity(SimLine{})};
    cad.previousSelection = {1};
    CommandLine commands(cad);
    commands.Type("SELECT P \r");
    EXPECT_EQ(cad.previousSelection, (SelectionSet{1}));
    commands.Type("SELECT ALL \r");
    EXPECT_EQ(cad.previousSelection, (SelectionSet{0, 1, 2}));
}

TEST(CommandLine, LastSelectsTheModelSpaceEntityDrawnLast) {
    CadContext cad;
    cad.drawing.entities = {Entity(SimLine{}), Entity(SimLine{}), Entity(SimLine{})};
    cad.drawing.entities[2].paperSpace = true;
    CommandLine commands(cad);
    commands.Type("(command \"SELECT\" \"L\" \"\")\r");
    EXPECT_TRUE(commands.Idle());
    EXPECT_EQ(cad.previousSelection, (SelectionSet{1}));

    // An empty drawing has no last entity: the previous set stays as it was.
    CadContext empty;
    empty.previousSelection = {7};
    CommandLine emptyCommands(empty);
    emptyCommands.Type("SELECT LAST \r");
    EXPECT_EQ(empty.previousSelection, (SelectionSet{7}));
}

}  // namespace
