/*
 * Cuts the next complete answer off the front of the input, and converts numbers and points
 * between text and values. TakeAnswer picks the Lisp or the word reader; each returns the answer
 * with the count of characters it used, or nothing while more typing is needed, so the caller can
 * keep the text and try again. ParsePoint builds on ParseNumber, and PointText writes a form that
 * ParsePoint reads.
 */
#include "cadsim/CommandText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

bool IsEnter(char c) { return c == '\r' || c == '\n'; }
bool EndsWord(char c) { return c == ' ' || IsEnter(c); }

// Length of the Lisp expression at the start of input, or 0 while it is still open.
std::size_t LispLength(std::string_view input) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        if (quoted) {
            // The escaped character is skipped, so \" leaves the quotes open.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return 0;
}

std::optional<TakenAnswer> TakeLisp(std::string_view input) {
    std::size_t length = LispLength(input);
    if (length == 0) return std::nullopt;
    if (length == input.size()) return std::nullopt;  // the space or Enter that runs it is still to come
    // "(a) x" uses 4 characters, the space included; "(a)x" uses 3 and leaves the x for the next
    // answer.
    std::size_t consumed = EndsWord(input[length]) ? length + 1 : length;
    return TakenAnswer{std::string(input.substr(0, length)), consumed};
}

// Enter ends a word even inside quotes: the user cannot type past it.
std::optional<TakenAnswer> TakeWord(std::string_view input) {
    std::string text;
    bool quoted = false;
    for (std::size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        // Enter alone gives an empty answer with one character used, which is how a bare Enter
        // reaches a command.
        if (IsEnter(c) || (c == ' ' && !quoted)) return TakenAnswer{text, i + 1};
        if (c == '"')
            quoted = !quoted;
        else
            text += c;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TakenAnswer> TakeAnswer(std::string_view input, AnswerKind kind) {
    if (kind == AnswerKind::CommandOrLisp && !input.empty() && input.front() == '(') return TakeLisp(input);
    return TakeWord(input);
}

std::optional<double> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be read: "12abc" stops at the a and is refused, as is empty text.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // from_chars reads "nan" and "inf" too; no CAD takes them for a number.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<SimPoint> ParsePoint(std::string_view text) {
    std::vector<double> parts;
    while (true) {
        std::size_t comma = text.find(',');
        // With no comma left, find gives npos and substr takes all the rest; "1,2," fails on its
        // empty last part.
        auto number = ParseNumber(text.substr(0, comma));
        if (!number) return std::nullopt;
        parts.push_back(*number);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    return SimPoint{parts[0], parts[1], parts.size() == 3 ? parts[2] : 0};
}

std::string PointText(const SimPoint& p) {
    std::string text;
    for (double v : {p.x, p.y, p.z}) {
        char number[64];
        // The shortest form that reads back to the same double, so 1.5, 2 and 0 give "1.5,2,0".
        auto result = std::to_chars(number, number + sizeof number, v);
        if (!text.empty()) text += ",";
        text.append(number, result.ptr);
    }
    return text;
}
