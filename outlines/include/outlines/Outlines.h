#pragma once
// The opaque panels of the captured views, a stage set. Each capture places a flat drawing in
// a plane of the world frame (an elevation at its distance, the plan at its height); in each
// plane the outer boundary of every connected group of lines is a panel. The lines are noded
// first (crossings, T junctions, overlapping edges), and an end that misses another line by
// less than the snapping tolerance is joined to it. Lines that close no outline make no panel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/Scene.h"

// Ends closer than this part of the view's larger extent meet: 1 unit in a 10 m drawing in mm.
inline constexpr double kOutlineSnapFraction = 1e-4;

// A point of a panel's plane in the plane's own axes: the two world axes other than the
// plane's, in the order x, y, z.
struct PlanePoint {
    double u = 0, v = 0;
};

struct Panel {
    int axis = 0;                     // the world axis across the plane: 0 x, 1 y, 2 z
    double offset = 0;                // the plane's coordinate along that axis
    std::vector<PlanePoint> outline;  // a closed ring, its first point not repeated
    std::int32_t men = 0;             // the view whose lines make it
};

// The world axis across the planes of a view: y for the right elevation, x for the left, z for
// the plan; -1 for no view.
int PlaneAxisOf(std::int32_t men);

// The panels of one view's lines (all of one men). Lines that do not lie in one plane across
// the view's axis take no part.
std::vector<Panel> FindPanels(const TLineSet& lines);

// The panels of a scene's three views, found again only for a view whose lines changed since:
// a capture (or a clearing) costs one search, a frame none.
class ScenePanels {
public:
    void Update(const Scene& scene);
    // Right elevation first, then left, then plan.
    const std::vector<Panel>& panels() const { return panels_; }

private:
    TLineSet lines_[3];
    std::vector<Panel> found_[3];
    std::vector<Panel> panels_;
};
