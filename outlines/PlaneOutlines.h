#pragma once
// The outer boundaries of the connected groups of segments in one plane.
#include <vector>

#include "outlines/Outlines.h"

struct PlaneSegment {
    PlanePoint a, b;
};

using PlaneRing = std::vector<PlanePoint>;  // closed, the first point not repeated

// Ends that miss another segment by at most `tolerance` are joined to it first. Segments that
// close no outline give none; so does a plane that GEOS cannot node.
std::vector<PlaneRing> OuterBoundaries(const std::vector<PlaneSegment>& segments, double tolerance);
