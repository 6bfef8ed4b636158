#pragma once
// Reading the command line's input: where an answer ends, and the numbers and points in it.
// Numbers always use a decimal point, whatever the locale of the process.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "SimDrawing.h"

// A word ends at a space or Enter (a carriage return or a line feed); a line (a file name,
// which may hold spaces) only at Enter. At the command prompt an answer that opens with "("
// is a Lisp expression: it runs to its closing parenthesis, spaces and quoted text included.
enum class AnswerKind { Word, Line, CommandOrLisp };

struct TakenAnswer {
    std::string text;
    std::size_t consumed = 0;  // characters of the input used, the ending one included
};

// The first complete answer at the start of input, or nothing while it is still incomplete.
std::optional<TakenAnswer> TakeAnswer(std::string_view input, AnswerKind kind);

std::optional<double> ParseNumber(std::string_view text);
// "x,y" or "x,y,z"
std::optional<SimPoint> ParsePoint(std::string_view text);
std::string PointText(const SimPoint& p);
