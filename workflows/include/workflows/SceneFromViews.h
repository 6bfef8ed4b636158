#pragma once
// Builds a scene from DXF files of the views without a CAD: reads a file as a capture does
// and places its lines as if the user had picked `base` and typed `d`, appending to the
// view's lines. Used by the render tool and by tests that need a real scene.
#include <cstddef>
#include <string>

#include "workflows/CaptureViews.h"
#include "dxf/DxfReader.h"
#include "scene/Scene.h"

// Returns the number of lines placed (0 when the file is missing or has no line-like
// entity; the view is then unchanged). A malformed file is reported through `report` and
// what was read before the fault is placed, as a capture does.
std::size_t AddViewFromFile(Scene& scene, CaptureView view, const std::string& path, const cadpt& base, double d,
                            const DxfReportHandler& report = {});
