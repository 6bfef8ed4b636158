#pragma once
// Reading the command line's input: where an answer ends, and the numbers and points in it.
// Numbers always use a decimal point, whatever the locale of the process.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cadsim/SimDrawing.h"

// Every answer ends at Enter (a carriage return or a line feed) or at a space, file names
// too, as on a real CAD's command line; a space between double quotes does not end it, and
// the quotes are not part of the answer ("/a b/x.dxf" answers /a b/x.dxf). At the command
// prompt an answer that opens with "(" is a Lisp expression: it runs to its closing
// parenthesis, spaces and quoted text included.
enum class AnswerKind { Word, CommandOrLisp };

// What one answer may hold, as typed. A real command line holds far less; this leaves room for
// the longest path that Windows takes (32,767 UTF-16 units of at most 3 bytes of UTF-8 each) in
// quotes or in a (command …) expression. What is typed beyond it is dropped until the answer ends.
inline constexpr std::size_t kMaxAnswerBytes = 128u << 10;

// Text typed but not yet taken as answers. Each typed byte is looked at once however the text
// is cut into pieces, so that an answer typed in many pieces costs its own length.
class TypedText {
public:
    void Append(std::string_view piece);
    // The next complete answer read as kind, or nothing while it is still incomplete.
    std::optional<std::string> Next(AnswerKind kind);
    void Clear();
    bool Empty() const { return answer_.typed.empty() && unread_ == input_.size(); }
    // True once for an answer that has reached kMaxAnswerBytes: the rest of it is dropped.
    bool TakeCutNotice();
    // The beginning of the answer being typed, at most kMaxAnswerBytes.
    const std::string& AnswerSoFar() const { return answer_.typed; }
    // What is held: the answer so far and the text not yet looked at.
    std::size_t HeldBytes() const { return answer_.typed.size() + input_.size() - unread_; }
    // Bytes looked at so far, for the tests that bound the work.
    std::size_t ScannedBytes() const { return scanned_; }

private:
    // How far the answer being typed has been read.
    struct Answer {
        std::string typed;  // as typed, quotes too, up to the cap
        AnswerKind kind = AnswerKind::Word;
        bool lisp = false;
        bool quoted = false;
        bool escaped = false;  // after a backslash inside a Lisp string
        int depth = 0;
        bool closed = false;  // the Lisp expression is closed: the next byte runs it
        bool dropping = false;
    };
    enum class Step { Goes, EndsAfter, EndsBefore };
    Step Scan(char c);
    Step ScanWord(char c);
    Step ScanLisp(char c);
    void Keep(char c);
    std::string TakeAnswer();

    std::string input_;  // typed; looked at up to unread_
    std::size_t unread_ = 0;
    Answer answer_;
    bool cutNotice_ = false;
    std::size_t scanned_ = 0;
};

// A finite number with a decimal point; "nan", "inf" and the like are not numbers.
std::optional<double> ParseNumber(std::string_view text);
// "x,y" or "x,y,z"
std::optional<SimPoint> ParsePoint(std::string_view text);
std::string PointText(const SimPoint& p);
