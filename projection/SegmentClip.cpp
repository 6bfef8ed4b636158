#include "SegmentClip.h"

std::optional<PictureLine> ClipToFrame(const PictureLine& line, double halfWidth, double halfHeight) {
    const double dx = line.x1 - line.x0, dy = line.y1 - line.y0;
    // Each edge as p * t <= q along the line from t = 0 (start) to t = 1 (end).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x0 + halfWidth, halfWidth - line.x0, line.y0 + halfHeight, halfHeight - line.y0};
    double from = 0, to = 1;
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return std::nullopt;  // parallel to the edge and outside it
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0) {
            if (t > to) return std::nullopt;
            if (t > from) from = t;
        } else {
            if (t < from) return std::nullopt;
            if (t < to) to = t;
        }
    }
    PictureLine clipped = line;
    if (from > 0) clipped.x0 = line.x0 + from * dx, clipped.y0 = line.y0 + from * dy;
    if (to < 1) clipped.x1 = line.x0 + to * dx, clipped.y1 = line.y0 + to * dy;
    return clipped;
}
