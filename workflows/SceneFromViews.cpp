#include "workflows/SceneFromViews.h"

#include "workflows/CapturePlacement.h"
#include "dxf/DxfFlatten.h"

std::size_t AddViewFromFile(Scene& scene, CaptureView view, const std::string& path, const cadpt& base, double d,
                            const DxfReportHandler& report) {
    TLineSet& set = CaptureLineSet(scene, view);
    // Appending, as when the user answers Yes; a view that is still empty starts afresh.
    const std::size_t kept = DecideKeptLines(view, set.size(), true, scene.MaxHeight);

    DxfRecordArrays arrays;
    DxfRead(arrays, path, report);
    FlattenForCapture(arrays);
    if (arrays.DxfLines.empty()) return 0;
    CaptureLayerMap layers(scene.Layers, arrays);
    PlaceCapturedLines(set, kept, view, arrays.DxfLines, base, d, scene.MaxHeight, &layers);
    return arrays.DxfLines.size();
}
