#pragma once
// Capture of one view from the CAD: the selection in the CAD, its export as DXF, the base
// point, the lines read and placed in the world frame, the picture recomputed.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "workflows/CaptureViews.h"
#include "scene/Scene.h"
#include "workflows/WorkflowWindow.h"

// The distance or height last entered for each view in this run, offered again next time.
struct DistanceMemory {
    std::array<std::optional<double>, 3> byView;  // indexed by CaptureView
};

// What the workflows work on: the window's scene and the name of the last exchange file,
// and where the distances entered are remembered (none: the dialog's own defaults).
struct WorkflowScene {
    Scene& scene;
    std::string& DxfFileName;
    DistanceMemory* distances = nullptr;
};

// Only Placed changes the view; every other end leaves its lines and MaxHeight as they were.
struct CaptureOutcome {
    enum class End {
        Placed,             // the lines are in the scene
        Declined,           // the append question was cancelled: nothing was done
        CadNotActive,       // the CAD does not run, or its ProgID is unknown (reported by the link)
        NothingSelected,    // the selection was cancelled or empty, so the CAD exported nothing new
        NothingRead,        // what was selected holds no line-like entity
        NoLinesInFile,      // the file of a capture from a file holds no line-like entity
        PickCancelled,      // the user cancelled the base-point pick or dialog
        DistanceCancelled,  // the user cancelled the distance dialog
        Abandoned,          // an automation error, a failed read or a file not read ended it
    };
    End end = End::Abandoned;
    std::size_t lines = 0;  // placed
    std::string error;      // why it was abandoned
};

// The capture of `view` into the scene. exePath names the exchange files. Every path ends
// with the window restored; errors end the capture quietly (the outcome says which).
CaptureOutcome CaptureFromCad(CaptureView view, WorkflowScene target, WorkflowWindow& window,
                              const std::string& targetProgId, const std::string& exePath);

// The capture of `view` from the DXF file at path (UTF-8), for drawings that are files rather
// than in the CAD: the file's entities are the selection, the base point is typed (the
// drawing's $INSBASE offered, else the origin), and the rest is asked and placed as by
// CaptureFromCad. A file that cannot be read, or is no DXF, ends it with the reason.
CaptureOutcome CaptureFromFile(CaptureView view, WorkflowScene target, WorkflowWindow& window,
                               const std::string& path);
