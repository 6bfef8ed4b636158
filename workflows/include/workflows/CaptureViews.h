#pragma once
// The three views a capture brings in, and everything in which their captures differ.
#include <cstdint>

#include "scene/Scene.h"

enum class CaptureView { Right, Left, Plan };

// How the drawing is stood up in the world frame after it is moved by the base point.
enum class CaptureTurn {
    None,               // plan: drawing frame is the world frame
    StandUp,            // RotateX by +pi/2: drawing y becomes height
    StandUpAndTurnLeft  // then RotateZ by -pi/2: drawing x runs along world -y
};

struct CaptureViewRow {
    CaptureView view;
    const char* buttonCaption;
    const char* name;  // in what the user reads of its captures
    std::int32_t men;
    const char* appendQuestion;   // asked when the view already has lines
    bool resetsMaxHeightOnFresh;  // when the view starts afresh
    bool sendsLastPoint;          // "LASTPOINT 123,456,789 " before the selection
    const char* basePointPrompt;  // shown in the CAD while the user picks
    const char* baseCorner;       // where that point lies on the view
    const char* dialogCaption;
    const char* dialogPrompt;
    bool dialogDefaultIsMaxHeight;  // else "0"
    const char* dialogHint;         // under the box; empty for none
    bool raisesMaxHeight;           // from the new lines' heights
    CaptureTurn turn;
};

inline constexpr const char* kAppendCaption = "追加処理";
// Of the base-point dialog of a capture from a file.
inline constexpr const char* kBasePointCaption = "基点";
inline constexpr const char* kLastPointCommand = "LASTPOINT 123,456,789 ";
// Makes the drawing's last entity the CAD's previous selection set before the user selects.
inline constexpr const char* kMarkPreviousSetCommand = "(command \"SELECT\" \"L\" \"\")\r";

const CaptureViewRow& CaptureViewTable(CaptureView view);
TLineSet& CaptureLineSet(Scene& scene, CaptureView view);
