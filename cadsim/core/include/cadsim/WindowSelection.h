#pragma once
// Selections by the user: a window takes the model-space entities that lie entirely inside
// the rectangle (its edges included), as a CAD's window selection does.
#include "cadsim/SimDrawing.h"

struct SelectionWindow {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // two opposite corners, in any order
};

SelectionSet SelectInsideWindow(const SimDrawing& drawing, const SelectionWindow& window);
SelectionSet SelectAllEntities(const SimDrawing& drawing);
// The model-space entity added last; nothing in a drawing without one.
SelectionSet SelectLastEntity(const SimDrawing& drawing);
// The union of two sets, in order.
SelectionSet MergeSelections(const SelectionSet& a, const SelectionSet& b);
