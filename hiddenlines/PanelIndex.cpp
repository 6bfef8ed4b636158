/*
 * Sorts the panels into a square grid over the picture, all in the constructor: it takes each
 * panel's box and least depth, sets aside those without a box or too large for the grid, and lists
 * the rest by cell. Filling and queries find cells through the same clamped Column and Row, so
 * they agree on where a point lies.
 */
#include "PanelIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A box this much larger than its corners, for the rounding of the projection.
constexpr double kBoxMargin = 1e-9;
// Holds the grid to 128 * 128 = 16384 cells, however many panels there are.
constexpr std::size_t kMostCellsPerSide = 128;

// The panel's box in the picture; none when it reaches to or behind the eye.
std::optional<PictureBox> PictureBoxOf(const Panel& panel, const Sight& sight) {
    std::optional<PictureBox> box;
    for (const PlanePoint& p : panel.outline) {
        const cadpt world = WorldPoint(panel, p);
        // Written as a negation so that a depth that is no number is turned away too.
        if (!sight.parallel && !(sight.Depth(world) > 0)) return std::nullopt;
        const cadpt q = sight.Picture(world);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
        if (!box)
            box = PictureBox{q.x, q.y, q.x, q.y};
        else
            *box = {std::min(box->minX, q.x), std::min(box->minY, q.y), std::max(box->maxX, q.x),
                    std::max(box->maxY, q.y)};
    }
    if (!box) return std::nullopt;
    const double margin =
        kBoxMargin * std::max({box->maxX - box->minX, box->maxY - box->minY, std::abs(box->minX), std::abs(box->maxX),
                               std::abs(box->minY), std::abs(box->maxY), 1e-300});
    return PictureBox{box->minX - margin, box->minY - margin, box->maxX + margin, box->maxY + margin};
}

}  // namespace

PanelIndex::PanelIndex(const std::vector<PanelShape>& shapes, const Sight& sight) {
    constexpr double kEverywhere = std::numeric_limits<double>::infinity();
    std::vector<std::uint32_t> gridded;
    for (std::uint32_t i = 0; i < shapes.size(); ++i) {
        const Panel& panel = *shapes[i].panel;
        // An outline without corners stays at infinity and so is never nearer than a line.
        double nearest = std::numeric_limits<double>::infinity();
        for (const PlanePoint& p : panel.outline) nearest = std::min(nearest, sight.DepthOf(WorldPoint(panel, p)));
        nearest_.push_back(nearest);
        const std::optional<PictureBox> box = PictureBoxOf(panel, sight);
        // Panels outside the grid get an entry too, as boxes_ and nearest_ are indexed by shape.
        boxes_.push_back(box.value_or(PictureBox{-kEverywhere, -kEverywhere, kEverywhere, kEverywhere}));
        if (!box) {
            everywhere_.push_back(i);
            continue;
        }
        // The first box replaces the zero default, which would otherwise pull the origin into the
        // bounds.
        bounds_ = gridded.empty() ? *box
                                  : PictureBox{std::min(bounds_.minX, box->minX), std::min(bounds_.minY, box->minY),
                                               std::max(bounds_.maxX, box->maxX), std::max(bounds_.maxY, box->maxY)};
        gridded.push_back(i);
    }
    seen_.assign(shapes.size(), 0);
    if (gridded.empty()) return;

    // About one cell for each panel: 10 panels give 4 per side, 16 cells.
    cells_ = std::clamp<std::size_t>(std::size_t(std::ceil(std::sqrt(double(gridded.size())))), 1, kMostCellsPerSide);
    cellWidth_ = (bounds_.maxX - bounds_.minX) / double(cells_);
    cellHeight_ = (bounds_.maxY - bounds_.minY) / double(cells_);
    // A panel over a quarter of the grid would fill its cells with one name: it meets every line.
    const auto cellsOf = [&](std::uint32_t i) {
        return std::size_t(Column(boxes_[i].maxX) - Column(boxes_[i].minX) + 1) *
               std::size_t(Row(boxes_[i].maxY) - Row(boxes_[i].minY) + 1);
    };
    std::erase_if(gridded, [&](std::uint32_t i) {
        // In a grid of 4 by 4, a box over 5 cells is large (20 > 16) and one over 4 is not. A
        // single cell is exempt, or every panel would count as large.
        const bool large = cellsOf(i) * 4 > cells_ * cells_ && cells_ > 1;
        if (large) everywhere_.push_back(i);
        return large;
    });
    // Filling in this order leaves each cell sorted by depth, which lets ForEachNear leave a cell
    // at the first panel too far away.
    std::sort(gridded.begin(), gridded.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nearest_[a] < nearest_[b]; });
    // Counted first, then filled: one array for all cells.
    cellStart_.assign(cells_ * cells_ + 1, 0);
    const auto forCells = [&](std::uint32_t i, const auto& f) {
        for (int y = Row(boxes_[i].minY); y <= Row(boxes_[i].maxY); ++y)
            for (int x = Column(boxes_[i].minX); x <= Column(boxes_[i].maxX); ++x)
                f(std::size_t(y) * cells_ + std::size_t(x));
    };
    // Counted one place up, so that the sums become starts: counts of 2, 0, 3 give 0, 2, 2, 5.
    for (std::uint32_t i : gridded) forCells(i, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    for (std::size_t c = 0; c < cells_ * cells_; ++c) cellStart_[c + 1] += cellStart_[c];
    cellPanels_.resize(cellStart_.back());
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i : gridded) forCells(i, [&](std::size_t cell) { cellPanels_[next[cell]++] = i; });
}

// Also for a coordinate that is no number (a cell is then as good as any).
int PanelIndex::Cell(double at) const {
    if (!(at > 0)) return 0;
    // Compared before the cast, as a double too large for an int has no defined conversion.
    return at < double(cells_ - 1) ? int(at) : int(cells_ - 1);
}

// Bounds without width put everything in column 0 instead of dividing by zero.
int PanelIndex::Column(double x) const { return Cell(cellWidth_ > 0 ? (x - bounds_.minX) / cellWidth_ : 0); }

int PanelIndex::Row(double y) const { return Cell(cellHeight_ > 0 ? (y - bounds_.minY) / cellHeight_ : 0); }
