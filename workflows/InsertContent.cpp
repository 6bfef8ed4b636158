#include "workflows/InsertContent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ExchangeFiles.h"
#include "InsertLayers.h"
#include "platform/DrawingCodePage.h"
#include "projection/PictureFrame.h"

namespace {

constexpr double kScaleWithoutHeight = 25000;

TAcadPoint AcadPoint(double x, double y, double z) { return {x, y, z}; }

bool IsFinite(const TAcadPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The projection's check sees every infinity but not a lone NaN; the file must hold neither.
void AddLine(InsertLines& insert, const Tacline& source, const TAcadPoint& from, const TAcadPoint& to) {
    if (!IsFinite(from) || !IsFinite(to)) throw NonFinitePictureError(NonFinitePictureError::Value::Point);
    insert.lines.push_back({from, to, source});
}

// The parallel picture is at full size already: depth dropped, scale 1.
double AddParallel(InsertLines& insert, const TLineSet& lines, const ViewSettings& view) {
    for (const Tacline& line : lines)
        if (IsLineVisible(line, view))
            AddLine(insert, line, AcadPoint(line.stpt.x, line.stpt.y, 0), AcadPoint(line.edpt.x, line.edpt.y, 0));
    return 1;
}

struct HeightRange {
    double zmin = 0, zmax = 0;  // 0 always lies inside
};

// As the range starts at 0 to 0, heights from 2000 to 5000 give 0 to 5000, a range of 5000 and not
// 3000.
HeightRange SceneHeightRange(const Scene& scene) {
    HeightRange range;
    for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
        for (const Tacline& line : *set)
            range = {std::min({range.zmin, line.stpt.z, line.edpt.z}),
                     std::max({range.zmax, line.stpt.z, line.edpt.z})};
    return range;
}

bool HasHeightRange(const HeightRange& range) { return range.zmax - range.zmin > 0; }

// The block scale that makes a picture of this height as tall as the scene's height range.
double ScaleToHeights(const HeightRange& range, double pictureHeight) {
    const double scale = HasHeightRange(range) ? (range.zmax - range.zmin) / pictureHeight : kScaleWithoutHeight;
    // A picture of almost no height overflows; one of a huge height gives no scale the CAD takes.
    if (!std::isfinite(scale) || scale <= 0) throw NonFinitePictureError(NonFinitePictureError::Value::Scale);
    return scale;
}

// The perspective picture is dimensionless: centre it on its box (hidden lines included, lines
// cut away by the section not) and scale it to the scene's height range. written: the lines to write, the whole
// computed set or its visible pieces, which keep the whole set's frame and scale.
double AddPerspective(InsertLines& insert, const Scene& scene, const ViewSettings& view, const TLineSet& written) {
    const TLineSet& lines = scene.PerspLines;
    const HeightRange range = SceneHeightRange(scene);
    const Tacline& first = *std::find_if_not(lines.begin(), lines.end(), IsCutAway);
    double xmin = first.stpt.x, ymin = first.stpt.y, xmax = first.edpt.x, ymax = first.edpt.y;
    for (const Tacline& line : lines) {
        if (IsCutAway(line)) continue;
        xmin = std::min({xmin, line.stpt.x, line.edpt.x});
        xmax = std::max({xmax, line.stpt.x, line.edpt.x});
        ymin = std::min({ymin, line.stpt.y, line.edpt.y});
        ymax = std::max({ymax, line.stpt.y, line.edpt.y});
    }
    const double w = xmax - xmin, h = ymax - ymin;
    if (!std::isfinite(w) || !std::isfinite(h))  // the centre would be lost
        throw NonFinitePictureError(NonFinitePictureError::Value::Point);
    if (HasHeightRange(range) && h == 0) throw InsertHeightError();

    const double cx = xmin + w / 2, cy = ymin + h / 2;
    for (const Tacline& line : written)
        if (IsLineVisible(line, view))
            AddLine(insert, line, AcadPoint(line.stpt.x - cx, line.stpt.y - cy, line.stpt.z),
                    AcadPoint(line.edpt.x - cx, line.edpt.y - cy, line.edpt.z));
    return ScaleToHeights(range, h);
}

// A perspective that the section cuts, as Image1 frames it: the view direction at the origin,
// the lines clipped at the frame, and the frame's height scaled to the scene's height range.
// Scaled by its box instead, the block would change its size with every cut end that reaches
// into the frame.
double AddFramed(InsertLines& insert, const Scene& scene, const ViewSettings& view, const TLineSet& written,
                 const PictureFrame& frame) {
    // A cut end comes out of the clip a rounding off its edge, either side; the block's lines
    // stay within the frame.
    const auto onFrame = [&](const cadpt& p) {
        return AcadPoint(std::clamp(p.x, -frame.halfWidth, frame.halfWidth),
                         std::clamp(p.y, -frame.halfHeight, frame.halfHeight), p.z);
    };
    for (const Tacline& line : written) {
        if (!IsLineVisible(line, view)) continue;
        if (const std::optional<Tacline> inside = ClipToFrame(line, frame))
            AddLine(insert, line, onFrame(inside->stpt), onFrame(inside->edpt));
    }
    return ScaleToHeights(SceneHeightRange(scene), 2 * frame.halfHeight);
}

// Where the lines go: all on layer "0" by layer, or each on its own layer in its own colour.
void WriteLine(DxfOutputList& list, const InsertLayers* layers, const InsertLine& line) {
    static const std::string kLayerZero = "0", kByLayer = "BYLAYER";
    if (!layers) return DxfWriteLine(list, line.from, line.to, kLayerZero, kByLayer, kColourByLayer);
    const InsertLineStyle style = layers->StyleOf(line.source);
    DxfWriteLine(list, line.from, line.to, style.layer, kByLayer, style.colour);
}

}  // namespace

InsertHeightError::InsertHeightError()
    : std::runtime_error("透視図の高さが 0 のため、挿入する尺度を決められません。CAD へは挿入しませんでした。") {}

std::optional<InsertLines> BuildInsertLines(const Scene& scene, const ViewSettings& view, const TLineSet* visiblePieces,
                                            const PictureOptions& options, PictureSize image1) {
    const TLineSet& lines = view.parallel ? scene.ParallelLines : scene.PerspLines;
    if (std::all_of(lines.begin(), lines.end(), IsCutAway)) return std::nullopt;  // none, or all cut away
    const TLineSet& written = visiblePieces ? *visiblePieces : lines;
    InsertLines insert;
    if (view.parallel)
        insert.InsertScale = AddParallel(insert, written, view);
    else if (PerspectiveIsCut(scene, view, options))
        insert.InsertScale = AddFramed(insert, scene, view, written,
                                       FrameByAngleOfView(options.angleOfView, image1.width, image1.height));
    else
        insert.InsertScale = AddPerspective(insert, scene, view, written);
    return insert;
}

std::optional<InsertContent> BuildInsertContent(const Scene& scene, const ViewSettings& view,
                                                const TLineSet* visiblePieces, const PictureOptions& options,
                                                PictureSize image1) {
    const std::optional<InsertLines> insert = BuildInsertLines(scene, view, visiblePieces, options, image1);
    if (!insert) return std::nullopt;
    const TLineSet& written = visiblePieces ? *visiblePieces : view.parallel ? scene.ParallelLines : scene.PerspLines;
    InsertContent content;
    std::optional<InsertLayers> layers;
    if (options.keepLayers) {
        layers.emplace(scene, written, view);
        DxfWriteHeader(content.list, platform::DrawingCodePageName());
        DxfWriteTables(content.list);
        DxfWriteLayerTable(content.list, layers->Table());
    } else {
        DxfWriteHeader(content.list);
        DxfWriteTables(content.list);
    }
    DxfWriteEntities(content.list);
    for (const InsertLine& line : insert->lines) WriteLine(content.list, layers ? &*layers : nullptr, line);
    DxfWriteEnd(content.list);
    content.InsertScale = insert->InsertScale;
    return content;
}

std::string InsertScaleText(double insertScale) {
    char buffer[400];  // room for the largest double in fixed notation
    // Adds decimals until a digit other than 0 shows, because a small scale cut to one decimal
    // would read as 0: 1 gives "1.0", while 0.004 goes through "0.0" and "0.00" to "0.004". The
    // bound of 340 ends the loop for a value without digits, such as NaN.
    for (int decimals = 1;; ++decimals) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, insertScale, std::chars_format::fixed, decimals).ptr;
        const std::string text(buffer, end);
        if (insertScale == 0 || text.find_first_of("123456789") != std::string::npos || decimals >= 340) return text;
    }
}

// S sets the scale and R the rotation ahead of the insertion point, which the command leaves open
// for the user to pick.
std::string InsertCommand(const std::string& fileName, double insertScale) {
    return "-INSERT " + CommandLineFileName(fileName) + "\r" + "S " + InsertScaleText(insertScale) + " R 0" + "\r";
}
