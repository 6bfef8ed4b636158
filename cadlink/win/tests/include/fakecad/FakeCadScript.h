#pragma once
// What the fake CAD server is told on its command line, what it picks and exports, and what it
// writes to its call log.
#include <string>

// The CAD that the fake pretends to be, told by its ProgID (see FakeCadProcess.cpp): each kind
// answers only its own state member, as the real ones do.
enum class FakeCadKind {
    Other,        // GetAcadState
    Auto,         // GetAcadState
    GcadBelow24,  // GetGcadState
    Gcad24On,     // GetAcadState
    Zwcad,        // GetZcadState
};

struct FakeCadScript {
    int busyPolls = 0;           // IsQuiescent answers false this many times first
    bool cancelPick = false;     // GetPoint fails as when the user presses Escape
    bool selectNothing = false;  // the user ends the selection without picking anything
    bool rejectCalls = false;    // every IDispatch call is refused by the server's message filter
    FakeCadKind kind = FakeCadKind::Other;
    bool noDrawing = false;         // no drawing is open: ActiveDocument answers Nothing
    bool highWindowHandle = false;  // the CAD's window has a handle with bit 31 set
    std::wstring dieIn{};           // the process ends inside the first call of this member
};

// The point that GetPoint picks.
inline constexpr double kPickedPoint[3] = {1250.5, -37.25, 0.125};
// What DXFOUT writes once the user has selected, in drawing coordinates: lines from the picked
// point up and across, and a circle, as the user's selection of one view.
struct FakeCadLine {
    double start[3], end[3];
};
inline constexpr FakeCadLine kExportedLines[] = {
    {{1250.5, -37.25, 0.125}, {2250.5, 2962.75, 0.125}},
    {{1250.5, -37.25, 0.125}, {2250.5, -37.25, 0.125}},
    {{2250.5, -37.25, 0.125}, {2250.5, 2962.75, 0.125}},
};
inline constexpr double kExportedCircleCentre[3] = {1750.5, 1462.75, 0.125};
inline constexpr double kExportedCircleRadius = 400;

// The description of the error of a cancelled pick.
inline constexpr wchar_t kCancelDescription[] = L"Pick cancelled by the user";

// The log holds one record per call of the state member, of IsQuiescent, of SendCommand and of
// GetPoint, and one per Escape key that reaches the CAD's window (member kEscapeRecord, no
// argument). Each record is UTF-16 text "Member:argument" ending in U+0000 (command texts may
// hold CR and LF).
inline constexpr wchar_t kLogSeparator = L':';
inline constexpr wchar_t kEscapeRecord[] = L"<Escape>";
