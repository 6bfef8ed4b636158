/*
 * Answers the workflows' prompts with values fixed before the run and prints the distance or base
 * point taken, marked when it is a default. Nothing here waits for input. Recompute works on the
 * caller's scene, held by reference, with the copies of the view and picture options made at
 * construction.
 */
#include "ConsoleWindow.h"

#include <charconv>

#include "dxf/DxfReader.h"
#include "projection/NumberText.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/Projection.h"

ConsoleWindow::ConsoleWindow(Scene& scene, const ViewSettings& view, ConsoleAnswers answers, std::ostream& out,
                             std::ostream& err)
    : scene_(scene), view_(view), answers_(answers), out_(out), err_(err) {}

namespace {

// Locale-free, as the command line writes numbers.
std::string DecimalText(double value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

const char* DefaultMark(bool given) { return given ? "" : "（既定値）"; }

}  // namespace

std::optional<double> ConsoleWindow::AskDistance(const DistancePrompt& prompt) {
    // Without a number on the command line the user has pressed OK on the default.
    const std::optional<double> value = answers_.distance ? answers_.distance : ParseDecimal(prompt.defaultText, '.');
    // The 0 stands in on the printed line alone: a default text that does not parse still makes
    // the function return nullopt.
    out_ << prompt.caption << ": " << DecimalText(value.value_or(0)) << DefaultMark(answers_.distance.has_value())
         << '\n';
    return value;
}

std::optional<cadpt> ConsoleWindow::AskBasePoint(const BasePointPrompt& prompt) {
    // A coordinate whose text does not parse becomes 0 by itself; a point from the command line
    // replaces both.
    cadpt point{ParseDecimal(prompt.xText, '.').value_or(0), ParseDecimal(prompt.yText, '.').value_or(0), 0};
    if (answers_.basePoint) point = *answers_.basePoint;
    out_ << prompt.caption << ": " << DecimalText(point.x) << "," << DecimalText(point.y)
         << DefaultMark(answers_.basePoint.has_value()) << '\n';
    return point;
}

void ConsoleWindow::ReportMalformedDxf(const std::string& text) { err_ << kDxfReportCaption << ": " << text << '\n'; }

void ConsoleWindow::Recompute() {
    RecomputeProjections(scene_, view_, answers_.picture);
    // Skipped with hidden lines off, when VisiblePieces returns null and pieces_ is not read.
    if (answers_.picture.hiddenLines) pieces_ = HiddenLinePieces(scene_, view_, panels_, answers_.picture);
}
