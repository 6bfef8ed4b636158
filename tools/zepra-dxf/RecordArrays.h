/*
 * Passes the record arrays to one visitor, so that the JSON dump and the statistics share names
 * and order.
 */
#pragma once
// The record arrays of one read with their names, in the order of DxfRecordArrays.
#include "dxf/DxfRecords.h"

// The element types differ, so visit must accept each of them, as a lambda with const auto& does.
// Empty arrays are visited too, and return values are dropped.
template <typename Visit>
void ForEachRecordArray(const DxfRecordArrays& a, Visit&& visit) {
    visit("DxfLayers", a.DxfLayers);
    visit("DxfViews", a.DxfViews);
    visit("DxfBlocks", a.DxfBlocks);
    visit("BlockLines", a.BlockLines);
    visit("BlockCircles", a.BlockCircles);
    visit("BlockArcs", a.BlockArcs);
    visit("BlockPolylines", a.BlockPolylines);
    visit("BlockVertices", a.BlockVertices);
    visit("BlockTexts", a.BlockTexts);
    visit("BlockEllipses", a.BlockEllipses);
    visit("DxfLines", a.DxfLines);
    visit("DxfCircles", a.DxfCircles);
    visit("DxfArcs", a.DxfArcs);
    visit("DxfPolylines", a.DxfPolylines);
    visit("DxfVertices", a.DxfVertices);
    visit("DxfTexts", a.DxfTexts);
    visit("DxfInserts", a.DxfInserts);
    visit("DxfFaces", a.DxfFaces);
    visit("DxfEllipses", a.DxfEllipses);
    visit("DxfPoints", a.DxfPoints);
}
