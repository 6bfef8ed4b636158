// The command line: answers in pieces and several per send, the two endings, quotes, Lisp, Escape,
// and the bounds on an answer that never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cadsim/CadContext.h"
#include "cadsim/CommandText.h"
#include "cadsim/CommandLine.h"
#include "SimTestSupport.h"

namespace {

// Types text into a CommandLine and checks what it does to the CadContext behind it: the last
// point, the FILEDIA flag, the previous selection and the log. Type runs the answers that are
// complete before it returns, so a test can check straight after it, and an unfinished answer
// waits for the next send. Input that is not typed comes through UserPicks, UserEnter and Escape.
// The UnendedAnswer cases go one level deeper and feed TypedText directly: Append adds text, and
// Next takes one answer or gives nullopt while none is complete.
struct StreamCase {
    const char* name;
    std::vector<std::string> sends;
    // Expected after the last send; {} is the point that a new context starts with.
    SimPoint lastPoint;
    bool fileDialogs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase. Without it a failure prints the raw bytes of the case.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class CommandStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CommandStream, EndsAnswersAtSpaceOrEnterWhereverTheSendsAreCut) {
    CadContext cad;
    CommandLine commands(cad);
    for (const std::string& send : GetParam().sends) commands.Type(send);
    EXPECT_EQ(cad.lastPoint, GetParam().lastPoint);
    EXPECT_EQ(cad.fileDialogs, GetParam().fileDialogs);
    // A case may not end with a command still waiting for an answer.
    EXPECT_TRUE(commands.Idle());
}

// "LAST", "POINT 1", "2.5,-3" and ",4\r" join to the two answers LASTPOINT and 12.5,-3,4. A point
// typed without z gets z 0. In "FILEDIA 2 0 " the 2 is refused, the command asks again and 0
// switches the dialogs off. The names become test names, so they must be unique and hold no spaces
// or punctuation.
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
    // 7 is not among the picks below, so the final check shows that the new set replaces the old
    // one.
    cad.previousSelection = {7};
    CommandLine commands(cad);
    // The send is cut inside a string. An open expression has started no command yet, so the line
    // still counts as idle.
    commands.Type("(command \"SEL");
    EXPECT_TRUE(commands.Idle());
    commands.Type("ECT\")\r");
    ASSERT_FALSE(commands.Idle());
    EXPECT_EQ(commands.Wants(), UserInput::Selection);
    // Picks add up over several calls: {0, 2} and then {1} give {0, 1, 2}. It takes the user's
    // Enter to end the selection.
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
    // The space ends the command name and the Enter is then an empty answer, which ends the
    // selection with nothing picked.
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
    // This pick must be lost: a cancelled selection does not reach the previous set.
    commands.UserPicks({0});
    commands.Escape();
    EXPECT_TRUE(commands.Idle());
    EXPECT_EQ(cad.previousSelection, (SelectionSet{3}));
    EXPECT_TRUE(log.Contains(R"("event":"cancelled","text":"SELECT")"));

    // No space or Enter follows, so 9,9 is still unfinished when Escape comes. If it were kept,
    // the space typed afterwards would complete it and set the point.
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
    // The space ends P and the Enter ends the selection. P has to be tried before ALL, which
    // replaces the previous set {1} that P refers to.
    commands.Type("SELECT P \r");
    EXPECT_EQ(cad.previousSelection, (SelectionSet{1}));
    commands.Type("SELECT ALL \r");
    EXPECT_EQ(cad.previousSelection, (SelectionSet{0, 1, 2}));
}

TEST(CommandLine, LastSelectsTheModelSpaceEntityDrawnLast) {
    CadContext cad;
    cad.drawing.entities = {Entity(SimLine{}), Entity(SimLine{}), Entity(SimLine{})};
    // Entity 2 is the last in the list but lies in paper space, so L has to go back to entity 1.
    cad.drawing.entities[2].paperSpace = true;
    CommandLine commands(cad);
    // The empty string in the Lisp call acts as the Enter that ends the selection.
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

// Typed as text without an Enter, 20 MiB in pieces of 1 KiB; once re-read at each piece.
struct UnendedCase {
    const char* name;
    std::string character;  // the text is made of it
    // With a cap of 100 bytes, say, a 3-byte character would fit 33 times and 99 bytes would be
    // kept.
    std::size_t kept;       // bytes of the answer kept: whole characters up to the cap
};

void PrintTo(const UnendedCase& c, std::ostream* out) { *out << c.name; }

class UnendedAnswer : public ::testing::TestWithParam<UnendedCase> {};

TEST_P(UnendedAnswer, EachPieceIsLookedAtOnceAndTheAnswerHoldsAtMostTheCap) {
    constexpr std::size_t kPieces = 20'000;
    // Grows by whole characters to at least 1024 bytes: 1024 for "x", but 342 characters or 1026
    // bytes for the Japanese one.
    std::string piece;
    while (piece.size() < 1024) piece += GetParam().character;
    TypedText typed;
    for (std::size_t i = 0; i < kPieces; ++i) {
        typed.Append(piece);
        ASSERT_EQ(typed.Next(AnswerKind::Word), std::nullopt);
        ASSERT_LE(typed.HeldBytes(), kMaxAnswerBytes) << "after piece " << i;
    }
    // One look at each byte gives 20,000 * 1024 = 20,480,000 for "x". Starting over at each piece
    // would make the count grow with the square of the number of pieces.
    EXPECT_EQ(typed.ScannedBytes(), kPieces * piece.size());
    // Taking the notice also clears it, so the second call gives false.
    EXPECT_TRUE(typed.TakeCutNotice());
    EXPECT_FALSE(typed.TakeCutNotice()) << "one notice an answer";

    typed.Append("\r");
    const std::optional<std::string> answer = typed.Next(AnswerKind::Word);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->size(), GetParam().kept);
    // The start of the answer is what is kept; the bytes past the cap are dropped.
    EXPECT_EQ(answer->substr(0, piece.size()), piece);
    EXPECT_TRUE(typed.Empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnendedAnswer,
                         ::testing::Values(UnendedCase{"Ascii", "x", kMaxAnswerBytes},
                                           // 3 bytes each: the cap falls inside a character
                                           UnendedCase{"Japanese", "図", kMaxAnswerBytes / 3 * 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, AnAnswerPastTheCapIsCutWithOneLogLineAndTheNextAnswersRun) {
    LogLines log;
    CadContext cad;
    cad.log = log.Log();
    CommandLine commands(cad);
    commands.Type("LASTPOINT ");
    const std::string piece(1024, '7');
    // 200 * 1024 = 204,800 bytes without a separator. The test needs kMaxAnswerBytes to stay below
    // that.
    for (int i = 0; i < 200; ++i) commands.Type(piece);
    // The leading space ends the long answer. LASTPOINT refuses it and asks again, so 1,2 answers
    // the same command.
    commands.Type(" 1,2 ");
    EXPECT_EQ(std::count_if(
                  log.lines.begin(), log.lines.end(),
                  [](const std::string& line) { return line.find(R"("event":"answer cut")") != std::string::npos; }),
              1);
    EXPECT_EQ(cad.lastPoint, (SimPoint{1, 2, 0})) << "the cut answer is no point; the one after it is";
}

// The bytes dropped past the cap still count for where the expression ends.
TEST(CommandLine, ALispExpressionPastTheCapEndsAtItsClosingParenthesis) {
    LogLines log;
    CadContext cad;
    cad.log = log.Log();
    CommandLine commands(cad);
    // The parentheses stand inside a string and do not nest. The closing quote and parenthesis
    // come after the cap; if they went unseen, the expression would stay open and swallow the
    // LASTPOINT behind it.
    commands.Type("(command \"LASTPOINT\" \"" + std::string(kMaxAnswerBytes, '(') + "\")\rLASTPOINT 3,4 ");
    EXPECT_TRUE(log.Contains(R"("event":"answer cut")"));
    // An expression that was cut is logged and not run.
    EXPECT_TRUE(log.Contains(R"("event":"unknown lisp")"));
    EXPECT_EQ(cad.lastPoint, (SimPoint{3, 4, 0}));
}

// A selection ended by the user leaves the text typed meanwhile at the command prompt, where
// an opening parenthesis starts a Lisp expression.
TEST(CommandLine, TextTypedDuringACommandIsReadAgainAtThePromptAfterTheUserEndsIt) {
    CadContext cad;
    CommandLine commands(cad);
    commands.Type("SELECT ");
    commands.Type("(command");
    commands.UserEnter();
    // While SELECT runs, the leading space would end "(command" as a word. At the prompt it
    // belongs to the expression, which goes on to the closing parenthesis.
    commands.Type(" \"LASTPOINT\" \"1,2\")\r");
    EXPECT_EQ(cad.lastPoint, (SimPoint{1, 2, 0}));
    EXPECT_TRUE(commands.Idle());
}

}  // namespace
