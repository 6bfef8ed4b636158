#include "cadsim/CommandText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "text/Utf8.h"

namespace {

bool IsEnter(char c) { return c == '\r' || c == '\n'; }
bool EndsWord(char c) { return c == ' ' || IsEnter(c); }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes that the character led by c takes; a stray byte counts as one.
std::size_t CharacterBytes(char c) {
    if (IsContinuationByte(c)) return 1;
    return std::max<std::size_t>(1, text::Utf8LeadLength(static_cast<unsigned char>(c)));
}

}  // namespace

void TypedText::Append(std::string_view piece) {
    input_.erase(0, unread_);
    unread_ = 0;
    input_ += piece;
}

std::optional<std::string> TypedText::Next(AnswerKind kind) {
    // Read as another kind (the user ended the command meanwhile), the answer so far is read again.
    if (!answer_.typed.empty() && kind != answer_.kind) {
        input_ = std::move(answer_.typed) + input_.substr(unread_);
        unread_ = 0;
        answer_ = Answer();
    }
    if (answer_.typed.empty()) answer_.kind = kind;
    while (unread_ < input_.size()) {
        const char c = input_[unread_];
        ++scanned_;
        const Step step = Scan(c);
        if (step != Step::EndsBefore) ++unread_;
        if (step != Step::Goes) return TakeAnswer();
    }
    input_ = std::string();  // the memory of a large piece too
    unread_ = 0;
    return std::nullopt;
}

void TypedText::Clear() {
    input_.clear();
    unread_ = 0;
    answer_ = Answer();
    cutNotice_ = false;
}

bool TypedText::TakeCutNotice() { return std::exchange(cutNotice_, false); }

TypedText::Step TypedText::Scan(char c) {
    if (answer_.typed.empty()) answer_.lisp = answer_.kind == AnswerKind::CommandOrLisp && c == '(';
    return answer_.lisp ? ScanLisp(c) : ScanWord(c);
}

// Enter ends a word even inside quotes: the user cannot type past it.
TypedText::Step TypedText::ScanWord(char c) {
    if (IsEnter(c) || (c == ' ' && !answer_.quoted)) return Step::EndsAfter;
    if (c == '"') answer_.quoted = !answer_.quoted;
    Keep(c);
    return Step::Goes;
}

// A closed expression runs at the next byte, which it takes when that ends a word.
TypedText::Step TypedText::ScanLisp(char c) {
    if (answer_.closed) return EndsWord(c) ? Step::EndsAfter : Step::EndsBefore;
    Keep(c);
    if (answer_.escaped) {
        answer_.escaped = false;
    } else if (answer_.quoted) {
        answer_.escaped = c == '\\';
        answer_.quoted = c != '"';
    } else if (c == '"') {
        answer_.quoted = true;
    } else if (c == '(') {
        ++answer_.depth;
    } else if (c == ')') {
        answer_.closed = --answer_.depth == 0;
    }
    return Step::Goes;
}

// Past the cap the answer keeps only the whole characters of its beginning.
void TypedText::Keep(char c) {
    if (!answer_.dropping && answer_.typed.size() + CharacterBytes(c) > kMaxAnswerBytes) {
        answer_.dropping = cutNotice_ = true;
    }
    if (!answer_.dropping) answer_.typed += c;
}

std::string TypedText::TakeAnswer() {
    std::string text = std::move(answer_.typed);
    if (!answer_.lisp) std::erase(text, '"');
    answer_ = Answer();
    return text;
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
