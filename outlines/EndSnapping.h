#pragma once
// Ends that miss by a little, made to meet exactly: an end near another segment's end moves
// onto it; an end near another segment's inside moves onto it and splits that segment there,
// so that both share the point and the noding needs no tolerance of its own.
#include <vector>

#include "GeosContext.h"
#include "PlaneOutlines.h"

std::vector<PlaneSegment> SnapEnds(const GeosContext& context, std::vector<PlaneSegment> segments, double tolerance);
