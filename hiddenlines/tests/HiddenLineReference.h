#pragma once
// A reference for the hidden-line model, written apart from the code under test: a point is
// hidden when the segment from the eye to it (or, in the parallel projection, the ray from it
// toward the viewer) passes through the inside of a panel, each panel a flat polygon in space
// taken by itself, point by point. No noding, no index, no cutting.
#include <optional>
#include <vector>

#include "outlines/Outlines.h"
#include "scene/Scene.h"

struct ReferenceSight {
    bool parallel = false;
    cadpt eye;
    cadpt toward;  // the view direction
};

ReferenceSight ReferenceSightOf(const Scene& scene, const ViewSettings& view);

// The panel's corners in the world frame.
std::vector<cadpt> WorldCorners(const Panel& panel);

// Whether the point is hidden by one of the panels; nothing when it lies too near a panel's
// edge or plane for a sample to say.
std::optional<bool> ReferenceHidden(const cadpt& point, const ReferenceSight& sight,
                                    const std::vector<std::vector<cadpt>>& panels);
