// Feeds arbitrary bytes to the scene file reader. Besides crashes, leaks and undefined
// behaviour it checks the road to the CAD: a scene that reads is projected in both modes, and
// every insert file that is made reads back with our DXF reader without a report, with as
// many lines as were written (at most as many when the section cuts the perspective: the
// frame clips some away) and a scale the CAD takes. The scene's own picture options are used.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dxf/DxfReader.h"
#include "projection/Projection.h"
#include "workflows/InsertContent.h"
#include "document/SceneFile.h"

namespace {

std::size_t VisibleLines(const TLineSet& lines, const ViewSettings& view) {
    std::size_t count = 0;
    for (const Tacline& line : lines) count += IsLineVisible(line, view);
    return count;
}

// The insert of one mode; the refusals of a picture that cannot be computed are answers too.
void CheckInsert(Scene scene, const ViewSettings& view, const PictureOptions& options) {
    std::optional<InsertContent> content;
    bool framed = false;
    try {
        RecomputeProjections(scene, view, options);
        framed = !view.parallel && PerspectiveIsCut(scene, view, options);
        content = BuildInsertContent(scene, view, nullptr, options);
    } catch (const ZeroDivideError&) {
        return;
    } catch (const NonFinitePictureError&) {
        return;
    } catch (const InsertHeightError&) {
        return;
    }
    if (!content) return;
    if (!std::isfinite(content->InsertScale) || content->InsertScale <= 0) std::abort();

    DxfRecordArrays arrays;
    std::size_t reports = 0;
    DxfReadText(arrays, DxfOutputText(content->list), [&](const std::string&) { ++reports; });
    const TLineSet& written = view.parallel ? scene.ParallelLines : scene.PerspLines;
    const std::size_t visible = VisibleLines(written, view);
    if (reports != 0 || arrays.DxfLines.size() > visible || (!framed && arrays.DxfLines.size() != visible))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneFileContent content;
    try {
        content = ParseSceneText("fuzz.scene", text);
    } catch (const SceneFileError&) {
        return 0;
    }
    for (const bool parallel : {false, true}) {
        ViewSettings view = content.view;
        view.parallel = parallel;
        CheckInsert(content.scene, view, content.picture);
    }
    return 0;
}
