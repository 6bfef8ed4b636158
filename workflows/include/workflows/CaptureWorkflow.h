#pragma once
// Capture of one view from the CAD: the selection in the CAD, its export as DXF, the base
// point, the lines read and placed in the world frame, the picture recomputed.
#include <cstddef>
#include <string>

#include "workflows/CaptureViews.h"
#include "scene/Scene.h"
#include "workflows/WorkflowWindow.h"

// What the workflows work on: the window's scene and the name of the last exchange file.
struct WorkflowScene {
    Scene& scene;
    std::string& DxfFileName;
};

struct CaptureOutcome {
    enum class End {
        Placed,        // the lines are in the scene
        CadNotActive,  // the CAD does not run, or its ProgID is unknown (reported by the link)
        NothingRead,   // the exchange file is missing or holds no line-like entity
        Abandoned,     // an automation error, a cancelled pick or a failed read ended it
    };
    End end = End::Abandoned;
    std::size_t lines = 0;  // placed
    std::string error;      // why it was abandoned, for tools; the window ends silently
};

// The capture of `view` into the scene. exePath names the exchange file. Every path ends
// with the window restored; errors end the capture quietly (the outcome says which).
CaptureOutcome CaptureFromCad(CaptureView view, WorkflowScene target, WorkflowWindow& window,
                              const std::string& targetProgId, const std::string& exePath);
