/*
 * Sizes the picture rectangle, centred on the origin, from an angle of view, and cuts projected
 * lines to it.
 */
#include "projection/PictureFrame.h"

#include <cmath>
#include <numbers>

PictureFrame FrameByAngleOfView(double degrees, int width, int height) {
    // The angle spans the width: 90 degrees at 800 by 600 gives half sizes of about 1 and 0.75.
    const double halfWidth = std::tan(degrees / 2 * std::numbers::pi / 180);
    return {halfWidth, halfWidth * height / width};
}

std::optional<Tacline> ClipToFrame(const Tacline& line, const PictureFrame& frame) {
    const cadpt& a = line.stpt;
    const double dx = line.edpt.x - a.x, dy = line.edpt.y - a.y;
    // Each edge as p * t <= q along the line from t = 0 (start) to t = 1 (end).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x + frame.halfWidth, frame.halfWidth - a.x, a.y + frame.halfHeight, frame.halfHeight - a.y};
    double from = 0, to = 1;
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return std::nullopt;  // parallel to the edge and outside it
            continue;
        }
        const double t = q[edge] / p[edge];
        // Negative p enters at this edge, positive p leaves: x from -2 to 2 with half width 1
        // keeps t from 0.25 to 0.75.
        if (p[edge] < 0) {
            if (t > to) return std::nullopt;
            if (t > from) from = t;
        } else {
            if (t < from) return std::nullopt;
            if (t < to) to = t;
        }
    }
    Tacline clipped = line;
    // An end inside keeps its exact coordinates; a cut end keeps its old z, not an interpolated
    // one.
    if (from > 0) clipped.stpt = {a.x + from * dx, a.y + from * dy, a.z};
    if (to < 1) clipped.edpt = {a.x + to * dx, a.y + to * dy, line.edpt.z};
    return clipped;
}
