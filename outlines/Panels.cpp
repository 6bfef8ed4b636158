/*
 * Turns the lines of each captured view into panels. FindPanels sorts one view's lines by the
 * plane they lie in, flattens each plane's lines to segments and makes a panel of every ring that
 * OuterBoundaries returns. ScenePanels keeps a copy of each view's lines beside the panels found
 * for them, so that Update searches again only where the lines differ from the copy.
 */
#include <algorithm>
#include <cmath>

#include "PlaneOutlines.h"
#include "outlines/Outlines.h"

namespace {

// Lines of one plane may differ across it by rounding (the elevations are stood up by a
// rotation whose cosine is not exactly 0): this part of the view's extent.
constexpr double kPlaneFraction = 1e-9;

double Coordinate(const cadpt& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// Drops the coordinate across the plane, which the panel keeps as its offset. For axis 1 the point
// (5, 0, 7) becomes u 5, v 7.
PlanePoint InPlane(const cadpt& p, int axis) {
    return axis == 0 ? PlanePoint{p.y, p.z} : axis == 1 ? PlanePoint{p.x, p.z} : PlanePoint{p.x, p.y};
}

double LargerExtent(const TLineSet& lines) {
    // Needs at least one line; FindPanels returns early for an empty set. Lines that FlatLines
    // later leaves out count in the extent too.
    cadpt lo = lines[0].stpt, hi = lines[0].stpt;
    for (const Tacline& line : lines)
        for (const cadpt& p : {line.stpt, line.edpt}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
}

struct FlatLine {
    double offset;
    PlaneSegment segment;
};

// The lines that lie in a plane across the axis, by their plane's coordinate.
std::vector<FlatLine> FlatLines(const TLineSet& lines, std::int32_t men, int axis, double planeTolerance) {
    std::vector<FlatLine> flat;
    for (const Tacline& line : lines) {
        const double a = Coordinate(line.stpt, axis), b = Coordinate(line.edpt, axis);
        if (line.men == men && std::abs(a - b) <= planeTolerance)
            flat.push_back({a, {InPlane(line.stpt, axis), InPlane(line.edpt, axis)}});
    }
    // FindPanels groups neighbours, so lines of one plane have to stand next to each other.
    std::sort(flat.begin(), flat.end(), [](const FlatLine& x, const FlatLine& y) { return x.offset < y.offset; });
    return flat;
}

// Compares exactly, without a tolerance, so that even a tiny move of a line leads to a new search.
bool SameLine(const Tacline& a, const Tacline& b) {
    return a.stpt.x == b.stpt.x && a.stpt.y == b.stpt.y && a.stpt.z == b.stpt.z && a.edpt.x == b.edpt.x &&
           a.edpt.y == b.edpt.y && a.edpt.z == b.edpt.z && a.men == b.men;
}

}  // namespace

int PlaneAxisOf(std::int32_t men) { return men == 0 ? 1 : men == 1 ? 0 : men == 2 ? 2 : -1; }

std::vector<Panel> FindPanels(const TLineSet& lines) {
    if (lines.empty()) return {};
    const std::int32_t men = lines[0].men;
    const int axis = PlaneAxisOf(men);
    if (axis < 0) return {};
    const double extent = LargerExtent(lines);
    const double planeTolerance = kPlaneFraction * extent;
    const std::vector<FlatLine> flat = FlatLines(lines, men, axis, planeTolerance);

    std::vector<Panel> panels;
    // Planes apart by more than the tolerance are separate captures (appended at another distance).
    for (std::size_t first = 0; first < flat.size();) {
        // Each line is compared with the one before it, not with the first of the group, so
        // rounding may add up along a plane without breaking it. At an extent of 10000 the
        // tolerance is 1e-5, and offsets -2000, -2000, 0, 0 make two groups.
        std::size_t end = first + 1;
        while (end < flat.size() && flat[end].offset - flat[end - 1].offset <= planeTolerance) ++end;
        std::vector<PlaneSegment> segments;
        for (std::size_t i = first; i < end; ++i) segments.push_back(flat[i].segment);
        // The snapping tolerance comes from the whole view, so a small plane in a view of 10000
        // also gets 1.
        for (PlaneRing& ring : OuterBoundaries(segments, kOutlineSnapFraction * extent))
            panels.push_back({axis, flat[first].offset, std::move(ring), men});
        first = end;
    }
    return panels;
}

void ScenePanels::Update(const Scene& scene) {
    const TLineSet* sets[3] = {&scene.RightLines, &scene.LeftLines, &scene.PlanLines};
    bool changed = false;
    for (int view = 0; view < 3; ++view) {
        const TLineSet& lines = *sets[view];
        // With both ends given, lists of different length are unequal, so a cleared or appended
        // view counts as changed. At the start an empty view equals the empty copy, and its empty
        // result is already right.
        if (std::equal(lines.begin(), lines.end(), lines_[view].begin(), lines_[view].end(), SameLine)) continue;
        lines_[view] = lines;
        found_[view] = FindPanels(lines);
        changed = true;
    }
    if (!changed) return;
    // Rebuilt from all three views, as a change in one shifts the places of the panels after it.
    // References to single panels do not survive this.
    panels_.clear();
    for (const std::vector<Panel>& found : found_) panels_.insert(panels_.end(), found.begin(), found.end());
}
