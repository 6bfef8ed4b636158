/*
 * Prepares what the export writers need and checks what the user asks for. The insert is built
 * first, then its lines are scaled to drawing units and, if layers are to be kept, paired with
 * their colours. The checks return an empty optional or a message instead of throwing, and
 * finished bytes are written to disk in one replacement.
 */
#include "export/PictureExport.h"

#include <cmath>

#include "platform/AtomicReplace.h"
#include "projection/PictureLines.h"
#include "text/ShownText.h"

namespace {

constexpr double kLargestPaperScale = 1e6;
constexpr double kWidestLine = 10;  // mm

}  // namespace

// The source lines are multiplied by the insert scale at both ends. If every line is seen end on,
// the result is a picture without lines, not an error.
ExportPicture PictureFromInsert(const InsertLines& insert, bool parallel, const std::vector<SceneLayer>* layers) {
    ExportPicture picture;
    picture.parallel = parallel;
    picture.lines.reserve(insert.lines.size());
    const double s = insert.InsertScale;
    // A line seen end on is a point in the insert; the writers would each draw it their own way
    // (a dot, or nothing), so none of them gets it.
    for (const InsertLine& line : insert.lines)
        if (line.from.x != line.to.x || line.from.y != line.to.y) {
            picture.lines.emplace_back(line.from.x * s, line.from.y * s, line.to.x * s, line.to.y * s);
            // Added in the same branch as the line, so a skipped line leaves no colour behind and
            // both lists keep equal length, which DrawLines relies on.
            if (layers) picture.colours.push_back(QColor::fromRgb(LineColour(line.source, *layers)));
        }
    return picture;
}

std::optional<ExportPicture> PictureForExport(const Scene& scene, const ViewSettings& view,
                                              const TLineSet* visiblePieces, const PictureOptions& options,
                                              PictureSize image1) {
    const std::optional<InsertLines> insert = BuildInsertLines(scene, view, visiblePieces, options, image1);
    if (!insert) return std::nullopt;
    return PictureFromInsert(*insert, view.parallel, options.keepLayers ? &scene.Layers : nullptr);
}

std::optional<std::string> PixelSizeProblem(PixelSize size) {
    if (size.width <= 0 || size.height <= 0) return "大きさは幅も高さも 1 ピクセル以上にしてください";
    if (size.width > kLargestExportSide || size.height > kLargestExportSide)
        return "大きさは幅も高さも " + std::to_string(kLargestExportSide) + " ピクセルまでです";
    return std::nullopt;
}

std::optional<double> ValidPaperScale(double drawingUnitsPerMillimetre) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too;
    // infinity fails the upper limit.
    if (!(drawingUnitsPerMillimetre > 0 && drawingUnitsPerMillimetre <= kLargestPaperScale)) return std::nullopt;
    return drawingUnitsPerMillimetre;
}

std::optional<double> ValidLineWidth(double millimetres) {
    if (!(millimetres > 0 && millimetres <= kWidestLine)) return std::nullopt;
    return millimetres;
}

void WriteExportFile(const std::string& path, const std::string& bytes) {
    if (platform::ReplaceWholeFile(path, bytes) != platform::ReplaceResult::Replaced)
        throw ExportError("ファイルを書けません: " + text::QuotedText(path));
}
