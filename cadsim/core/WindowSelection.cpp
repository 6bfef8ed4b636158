/*
 * Selects entities as indices into drawing.entities, leaving out those in paper space. The
 * selecting functions give the indices in ascending order, which MergeSelections relies on when it
 * joins two sets.
 */
#include "cadsim/WindowSelection.h"

#include <algorithm>
#include <iterator>

#include "cadsim/EntityFigure.h"

namespace {

bool Inside(const Extents& extents, const SelectionWindow& w) {
    // The corners may come in any order: x1 = 5, x2 = 2 gives left 2 and right 5.
    double left = std::min(w.x1, w.x2), right = std::max(w.x1, w.x2);
    double bottom = std::min(w.y1, w.y2), top = std::max(w.y1, w.y2);
    return !extents.empty && extents.minX >= left && extents.maxX <= right && extents.minY >= bottom &&
           extents.maxY <= top;
}

}  // namespace

SelectionSet SelectInsideWindow(const SimDrawing& drawing, const SelectionWindow& window) {
    SelectionSet picked;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        const SimEntity& entity = drawing.entities[i];
        if (!entity.paperSpace && Inside(ExtentsOf(FigureOf(drawing, entity)), window)) picked.push_back(i);
    }
    return picked;
}

SelectionSet SelectAllEntities(const SimDrawing& drawing) {
    SelectionSet picked;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        if (!drawing.entities[i].paperSpace) picked.push_back(i);
    }
    return picked;
}

SelectionSet SelectLastEntity(const SimDrawing& drawing) {
    // Tests before it decrements, so the unsigned index ends at 0 and an empty drawing skips the
    // loop.
    for (std::size_t i = drawing.entities.size(); i-- > 0;) {
        if (!drawing.entities[i].paperSpace) return {i};
    }
    return {};
}

SelectionSet MergeSelections(const SelectionSet& a, const SelectionSet& b) {
    SelectionSet merged;
    // Both inputs must be sorted; an index in both is kept once: {0, 2} and {2, 5} give {0, 2, 5}.
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
    return merged;
}
