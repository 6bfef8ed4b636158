#pragma once
// A reference for the hidden-line model, written apart from the code under test: a point is
// hidden when the segment from the eye to it (or, in the parallel projection, the ray from it
// toward the viewer) passes through the inside of a panel, each panel a flat polygon in space
// taken by itself, point by point. No noding, no index, no cutting.
//
// With a section distance, the perspective sees no point nearer than it (depth along the view
// direction), and a panel hides a point only where the segment meets it at that depth or beyond.
#include <limits>
#include <optional>
#include <vector>

#include "outlines/Outlines.h"
#include "scene/Scene.h"

struct ReferenceSight {
    bool parallel = false;
    cadpt eye;
    cadpt toward;     // the view direction
    cadpt right, up;  // the picture's axes, across the view direction
    double sectionDistance = -std::numeric_limits<double>::infinity();
};

ReferenceSight ReferenceSightOf(const Scene& scene, const ViewSettings& view,
                                double sectionDistance = -std::numeric_limits<double>::infinity());

// The point's depth along the view direction from the eye, and its perspective picture.
double ReferenceDepth(const cadpt& point, const ReferenceSight& sight);
cadpt ReferencePicture(const cadpt& point, const ReferenceSight& sight);

// The panel's corners in the world frame.
std::vector<cadpt> WorldCorners(const Panel& panel);

// Whether the point is hidden by one of the panels; nothing when it lies too near a panel's
// edge or plane for a sample to say.
std::optional<bool> ReferenceHidden(const cadpt& point, const ReferenceSight& sight,
                                    const std::vector<std::vector<cadpt>>& panels);
// Whether the picture shows the point: not nearer than the section and not hidden; nothing
// when it lies too near the section, or a panel's edge or plane, for a sample to say.
std::optional<bool> ReferenceSeen(const cadpt& point, const ReferenceSight& sight,
                                  const std::vector<std::vector<cadpt>>& panels);
