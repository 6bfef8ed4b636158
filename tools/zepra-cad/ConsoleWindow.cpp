#include "ConsoleWindow.h"

#include <charconv>

#include "dxf/DxfReader.h"
#include "projection/NumberText.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/Projection.h"

ConsoleWindow::ConsoleWindow(Scene& scene, const ViewSettings& view, ConsoleAnswers answers, std::ostream& out,
                             std::ostream& err)
    : scene_(scene), view_(view), answers_(answers), out_(out), err_(err) {}

std::optional<double> ConsoleWindow::AskDistance(const DistancePrompt& prompt) {
    // Without a number on the command line the user has pressed OK on the default.
    const std::optional<double> value = answers_.distance ? answers_.distance : ParseDecimal(prompt.defaultText, '.');
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value.value_or(0)).ptr;
    out_ << prompt.caption << ": " << std::string_view(text, end - text) << (answers_.distance ? "" : "（既定値）")
         << '\n';
    return value;
}

void ConsoleWindow::ReportMalformedDxf(const std::string& text) { err_ << kDxfReportCaption << ": " << text << '\n'; }

void ConsoleWindow::Recompute() {
    RecomputeProjections(scene_, view_, answers_.picture);
    if (answers_.picture.hiddenLines) pieces_ = HiddenLinePieces(scene_, view_, panels_);
}
