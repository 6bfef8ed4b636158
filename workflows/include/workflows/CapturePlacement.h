#pragma once
// What a capture does with the lines once the file is read: where the new lines start,
// how they are placed in the world frame, and the plan height offered next.
#include <cstddef>
#include <string>
#include <vector>

#include "workflows/CaptureLayers.h"
#include "workflows/CaptureViews.h"
#include "dxf/DxfRecords.h"
#include "scene/Scene.h"

// The append decision. existing: lines the view has; appendAnswer: the user's Yes to the
// append question (asked only when existing > 0). Returns how many old lines are kept;
// an elevation that starts afresh resets maxHeight to 0.
std::size_t DecideKeptLines(CaptureView view, std::size_t existing, bool appendAnswer, double& maxHeight);

// Stores the read lines after the first `kept` lines of `set` (which then has kept + N
// lines), moves them by the base point, lifts them by d along the drawing's z, raises
// maxHeight from the elevations' heights and turns them into the world frame. Each line keeps
// its entity's own colour, and its layer through `layers` (without, every line is on layer "0").
void PlaceCapturedLines(TLineSet& set, std::size_t kept, CaptureView view, const std::vector<TAcadLineBlk>& lines,
                        const cadpt& base, double d, double& maxHeight, CaptureLayerMap* layers = nullptr);

// Whether every point of the lines, moved by the base point and lifted by d, stays finite and
// within kLargestCoordinate, so that the scene can be saved and pictured.
bool PlacedLinesInRange(const std::vector<TAcadLineBlk>& lines, const cadpt& base, double d);

// maxHeight as the plan dialog's default: general format, 15 significant digits, the
// user's decimal separator.
std::string FormatMaxHeight(double maxHeight, char decimalSeparator);
