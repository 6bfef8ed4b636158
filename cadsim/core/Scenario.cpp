/*
 * Parses a scenario, a text with one step per line, into a list of ScenarioStep. Each line is cut
 * into words and a new StepReader picks the form of the step by its first word, checks the number
 * of words and converts the numbers. The first bad line ends the parsing with a ScenarioError that
 * carries its line number.
 */
#include "cadsim/Scenario.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "cadsim/CommandText.h"

namespace {

using Kind = ScenarioStep::Kind;

std::vector<std::string> Words(const std::string& line) {
    // Everything from the first # is a comment, even inside a word. Without one, find returns npos
    // and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class StepReader {
public:
    StepReader(std::vector<std::string> words, int line) : words_(std::move(words)), line_(line) {}

    ScenarioStep Read() {
        step_.line = line_;
        // Needs at least one word; ParseScenario skips lines that have none.
        const std::string& verb = words_[0];
        if (verb == "select") return Select();
        if (verb == "pick") return Pick(Kind::Pick, Kind::PickCancel);
        if (verb == "insert-point") return Point(Kind::InsertPoint, 1);
        if (verb == "busy") return Count(Kind::Busy);
        if (verb == "reject") return Count(Kind::Reject);
        if (verb == "quiescent-after") return Count(Kind::QuiescentAfter);
        if (verb == "minimise") return Expect(1, Kind::Minimise);
        if (verb == "foreground-away") return Expect(1, Kind::ForegroundAway);
        if (verb == "close-file-dialog") return Expect(1, Kind::CloseFileDialog);
        throw ScenarioError(line_, "unknown step \"" + verb + "\"");
    }

private:
    ScenarioStep Select() {
        static const std::pair<const char*, Kind> plain[] = {
            {"all", Kind::SelectAll}, {"none", Kind::SelectNone}, {"cancel", Kind::SelectCancel}};
        std::string how = words_.size() > 1 ? words_[1] : "";
        for (auto [word, kind] : plain) {
            if (how == word) return Expect(2, kind);
        }
        if (how != "window") throw ScenarioError(line_, "select takes window, all, none or cancel");
        // The word count must be checked before the numbers are read, because Number indexes
        // words_ without a range check.
        Expect(6, Kind::SelectWindow);
        step_.window = {Number(2), Number(3), Number(4), Number(5)};
        return step_;
    }
    ScenarioStep Pick(Kind point, Kind cancel) {
        if (words_.size() == 2 && words_[1] == "cancel") return Expect(2, cancel);
        return Point(point, 1);
    }
    ScenarioStep Point(Kind kind, std::size_t first) {
        // first is the index of the X word, so with first = 1 the line must have four words: the
        // verb and three coordinates.
        Expect(first + 3, kind);
        step_.point = {Number(first), Number(first + 1), Number(first + 2)};
        return step_;
    }
    ScenarioStep Count(Kind kind) {
        Expect(2, kind);
        double n = Number(1);
        // Tested before the cast, since converting a double outside the range of int is undefined.
        // 2.5 and -1 are refused, and so is NaN, which differs even from its own floor.
        if (n < 0 || n > std::numeric_limits<int>::max() || n != std::floor(n)) {
            throw ScenarioError(line_, "a count must be a whole number from 0");
        }
        step_.count = static_cast<int>(n);
        return step_;
    }
    // words includes the verb, hence the one less in the message. On success it sets the kind and
    // returns the step, which completes steps without values.
    ScenarioStep Expect(std::size_t words, Kind kind) {
        if (words_.size() != words) {
            throw ScenarioError(line_, words_[0] + " takes " + std::to_string(words - 1) + " words after it");
        }
        step_.kind = kind;
        return step_;
    }
    double Number(std::size_t index) {
        auto number = ParseNumber(words_[index]);
        if (!number) throw ScenarioError(line_, "not a number: \"" + words_[index] + "\"");
        return *number;
    }

    std::vector<std::string> words_;
    int line_;
    ScenarioStep step_;
};

}  // namespace

std::vector<ScenarioStep> ParseScenario(const std::string& text) {
    std::vector<ScenarioStep> steps;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the numbers in errors match the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        ScenarioStep step = StepReader(words, number).Read();
        // The full line is kept, comment included; it is what the log shows when the step is used.
        step.text = line;
        steps.push_back(step);
    }
    return steps;
}

std::vector<ScenarioStep> ReadScenarioFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScenarioError(0, "cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScenario(text.str());
}
