#pragma once
// What every capture does once its lines are read and its base point is known: the distance
// or height asked, the lines placed in the view, the picture recomputed.
#include "dxf/DxfRecords.h"
#include "workflows/CaptureViews.h"
#include "workflows/CaptureWorkflow.h"

// The lines are those of the read (flattened), with their layers. Placed, DistanceCancelled,
// or Abandoned when the placed lines would lie out of range; only Placed changes the view and
// remembers the distance.
CaptureOutcome PlaceAtAskedDistance(const CaptureViewRow& row, bool append, WorkflowScene target,
                                    WorkflowWindow& window, const DxfRecordArrays& read, const cadpt& base);
