/*
 * Feeds typed text to the running command, or starts one when none runs. Type appends to the
 * buffer, and RunTyped takes answers from it until the text runs out or a dialog opens; an answer
 * goes to Feed, or to RunLisp when it opens with a bracket at the command prompt. A person's picks
 * and Enter key bypass that buffer.
 */
#include "cadsim/CommandLine.h"

#include <vector>

#include "AsciiCase.h"
#include "CadCommands.h"

namespace {

// The quoted strings of (command "NAME" "answer" ...); nothing when the expression is another.
std::optional<std::vector<std::string>> CommandCallArguments(std::string_view expression) {
    std::string_view head = "(command";
    if (expression.size() < head.size() || UpperAscii(expression.substr(0, head.size())) != "(COMMAND") {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    std::size_t i = head.size();
    while (i < expression.size()) {
        char c = expression[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == ')' && i + 1 == expression.size()) {
            // The closing bracket counts only as the last byte; text after it makes the expression
            // unknown.
            return strings;
        } else if (c == '"') {
            std::string text;
            for (++i; i < expression.size() && expression[i] != '"'; ++i) {
                // The backslash is dropped and the byte after it kept as it is, so an escaped
                // quote does not end the string.
                if (expression[i] == '\\' && i + 1 < expression.size()) ++i;
                text += expression[i];
            }
            strings.push_back(text);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Reached when the closing bracket or a closing quote is lacking; the strings read so far are
    // dropped.
    return std::nullopt;
}

}  // namespace

void CommandLine::Type(std::string_view text) {
    typed_.Append(text);
    RunTyped();
}

void CommandLine::RunTyped() {
    while (!DialogOpen()) {
        // Decided anew for each answer, since the one before may have started or ended a command.
        const AnswerKind kind = running_ ? AnswerKind::Word : AnswerKind::CommandOrLisp;
        std::optional<std::string> answer = typed_.Next(kind);
        // Comes before the return, so that a cut is logged even while its answer is still
        // incomplete.
        if (typed_.TakeCutNotice()) LogCut(answer ? *answer : typed_.AnswerSoFar());
        if (!answer) return;
        if (kind == AnswerKind::CommandOrLisp && !answer->empty() && answer->front() == '(') {
            RunLisp(*answer);
        } else {
            Feed(*answer);
        }
    }
}

void CommandLine::LogCut(const std::string& kept) {
    cad_.log.Write(JsonLine()
                       .Text("event", "answer cut")
                       .Text("text", kept)
                       .Number("limit", static_cast<double>(kMaxAnswerBytes)));
}

void CommandLine::Feed(const std::string& answer) {
    if (!running_) {
        Start(answer);
    } else if (running_->Answer(answer)) {
        running_.reset();
    }
}

// An empty answer at the command prompt does nothing; the stand-in does not repeat commands.
void CommandLine::Start(const std::string& word) {
    if (word.empty()) return;
    std::string name = UpperAscii(word);
    while (!name.empty() && (name.front() == '_' || name.front() == '.')) name.erase(0, 1);
    // An unknown name leaves running_ empty, so the next word is read as a command name again.
    running_ = MakeCommand(name, cad_);
    cad_.log.Event(running_ ? "command" : "unknown command", word);
}

void CommandLine::RunLisp(const std::string& expression) {
    auto arguments = CommandCallArguments(expression);
    if (!arguments || arguments->empty()) {
        cad_.log.Event("unknown lisp", expression);
        return;
    }
    // As on a real CAD, commands run from Lisp ask on the command line even with FILEDIA 1.
    cad_.lispRuns = true;
    // The first string names the command and the others answer it, each whole, spaces included. A
    // command that wants more answers keeps running after the loop.
    for (const std::string& argument : *arguments) Feed(argument);
    cad_.lispRuns = false;
}

void CommandLine::Escape() {
    if (running_) cad_.log.Event("cancelled", running_->Name());
    running_.reset();
    // Without this, answers meant for the cancelled command would be read as command names.
    typed_.Clear();
}

void CommandLine::CloseDialog() {
    if (!DialogOpen()) return;
    cad_.log.Event("cancelled", running_->Name());
    running_.reset();
    // Text typed while the dialog was open has waited in typed_ and is read now.
    RunTyped();
}

std::string CommandLine::Prompt() const { return running_ ? running_->Prompt() : "コマンド: "; }

UserInput CommandLine::Wants() const { return running_ && typed_.Empty() ? running_->Wants() : UserInput::None; }

void CommandLine::UserPicks(const SelectionSet& entities) {
    if (running_ && running_->Wants() == UserInput::Selection) running_->Pick(entities);
}

void CommandLine::UserEnter() {
    if (running_) Feed("");
}

void CommandLine::UserPoint(const SimPoint& point) {
    if (running_ && running_->Wants() == UserInput::Point) Feed(PointText(point));
}
