#pragma once
// Hidden lines: the parts of the picture's lines that no opaque panel (outlines/) hides from
// the eye. They are computed on the lines themselves, in the world frame: each line is cut
// exactly where it passes behind a panel's edge or through a panel's plane, so the pieces are
// exact at any picture size and in the inserted block. A point is hidden when a panel lies
// between it and the eye (in the parallel projection: in front of it along the view
// direction); a point on a panel's edge is not. A panel never hides a line of its own plane,
// and the panels of a view that is not shown hide nothing.
//
// The perspective keeps the section of its computed set: nothing nearer to the eye than the
// section distance is seen, and a panel that the section cuts hides only with its part beyond
// it. So a piece also ends exactly where its line, or its line of sight to a panel, passes
// through the section. A picture that the section cuts is clipped at its frame where it is
// drawn and inserted, as the wireframe is.
#include <cstddef>
#include <optional>
#include <vector>

#include "outlines/Outlines.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"

// A visible part of one line, between two parameters along it: 0 at stpt, 1 at edpt.
struct VisibleSpan {
    std::size_t line;  // the index of the line in the computed sets (right, left, plan)
    double from, to;
};

// The visible spans of the scene's input lines, in set order, seen from the scene's camera in
// the view's mode; lines of a view that is not shown have none. `picture` is the computed set
// of that mode (as the recompute leaves it): it places the lines in the picture, where each
// line meets only the panels near it.
// sectionDistance: the one the perspective's computed set was cut at; without it the spans are
// those of the whole lines, as in the parallel projection.
void FindVisibleSpans(const Scene& scene, const ViewSettings& view, const std::vector<Panel>& panels,
                      const TLineSet& picture, std::vector<VisibleSpan>& spans,
                      std::optional<double> sectionDistance = std::nullopt);

// The spans as lines of the computed set's mode, in span order: a whole line keeps the
// computed set's line bit for bit, an end at the section the computed line's end, and any other
// cut end is the projection of the point where it is cut. The section distance is the one the
// spans were found with.
void VisiblePieces(const Scene& scene, const ViewSettings& view, const TLineSet& picture,
                   const std::vector<VisibleSpan>& spans, TLineSet& pieces,
                   std::optional<double> sectionDistance = std::nullopt);

// The visible pieces of the computed set of the view's mode (as the recompute leaves it with
// these options), in the order of their lines. The panels are brought up to date with the scene's lines first;
// keep them between calls, so that only a view whose lines changed is searched again.
TLineSet HiddenLinePieces(const Scene& scene, const ViewSettings& view, ScenePanels& panels,
                          const PictureOptions& options = {});
