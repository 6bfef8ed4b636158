#pragma once
// The panels in picture space: a grid over their boxes in the picture, so that a line meets
// only the panels whose boxes its own box touches, and only those nearer than its farthest
// point (a panel hides a point only in front of it). A panel that reaches behind the eye has
// no box there, and one that covers much of the grid is not worth its cells: both are met by
// every line. Each cell lists its panels nearest first, so that a line hidden whole is done
// after the first few.
#include <cstdint>
#include <vector>

#include "PanelShadow.h"
#include "Sight.h"

struct PictureBox {
    double minX, minY, maxX, maxY;
    bool Touches(const PictureBox& o) const {
        return !(maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY);
    }
};

class PanelIndex {
public:
    PanelIndex(const std::vector<PanelShape>& shapes, const Sight& sight);

    // Calls f with the index of every panel that may hide part of a line with this box and
    // this greatest depth, until f says that the line is hidden whole.
    template <class F>
    void ForEachNear(const PictureBox& line, double farthest, const F& f) {
        ++stamp_;
        for (std::uint32_t i : everywhere_)
            if (nearest_[i] < farthest && f(i)) return;
        if (cells_ == 0 || !line.Touches(bounds_)) return;
        const int x0 = Column(line.minX), x1 = Column(line.maxX), y0 = Row(line.minY), y1 = Row(line.maxY);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t cell = std::size_t(y) * cells_ + std::size_t(x);
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    const std::uint32_t i = cellPanels_[k];
                    if (!(nearest_[i] < farthest)) break;  // the rest of the cell lies farther still
                    if (seen_[i] == stamp_ || !boxes_[i].Touches(line)) continue;
                    seen_[i] = stamp_;
                    if (f(i)) return;
                }
            }
    }

    // Every panel, for a line that reaches behind the eye (its picture is no segment).
    template <class F>
    void ForEach(const F& f) const {
        for (std::uint32_t i = 0; i < boxes_.size(); ++i)
            if (f(i)) return;
    }

private:
    int Cell(double at) const;
    int Column(double x) const;
    int Row(double y) const;

    std::vector<PictureBox> boxes_;
    std::vector<double> nearest_;  // the least depth of each panel
    std::vector<std::uint32_t> everywhere_;
    PictureBox bounds_{0, 0, 0, 0};
    std::size_t cells_ = 0;  // per side
    double cellWidth_ = 1, cellHeight_ = 1;
    std::vector<std::uint32_t> cellStart_, cellPanels_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};
