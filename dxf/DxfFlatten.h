#pragma once
// Turns polylines, circles and arcs of the ENTITIES section into LINE records of DxfLines.
#include "DxfRecords.h"

void PolylineToLines(DxfRecordArrays& arrays);
void CircleToLines(DxfRecordArrays& arrays, double step);
void ArcToLines(DxfRecordArrays& arrays, double step);
