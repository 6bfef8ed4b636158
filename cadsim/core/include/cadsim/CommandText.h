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

struct TakenAnswer {
    std::string text;
    std::size_t consumed = 0;  // characters of the input used, the ending one included
};

// The first complete answer at the start of input, or nothing while it is still incomplete.
std::optional<TakenAnswer> TakeAnswer(std::string_view input, AnswerKind kind);

// A finite number with a decimal point; "nan", "inf" and the like are not numbers.
std::optional<double> ParseNumber(std::string_view text);
// "x,y" or "x,y,z"
std::optional<SimPoint> ParsePoint(std::string_view text);
std::string PointText(const SimPoint& p);
