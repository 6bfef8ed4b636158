#pragma once
// Turns polylines, circles and arcs of the ENTITIES section into LINE records of DxfLines.
#include "dxf/DxfRecords.h"

void PolylineToLines(DxfRecordArrays& arrays);
void CircleToLines(DxfRecordArrays& arrays, double step);
void ArcToLines(DxfRecordArrays& arrays, double step);

// What a capture does after DxfRead: PolylineToLines, CircleToLines(10), ArcToLines(10),
// each only when its source array is not empty, in that order. The lines' capacity may
// exceed their count.
void FlattenForCapture(DxfRecordArrays& arrays);
