#pragma once
// The box that a set of lines fills, to compare where a capture placed a view with where it
// belongs. Header only: it needs the scene's types (target zepra_testsupport_scene).
#include <algorithm>

#include "scene/Scene.h"

struct LineBounds {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300, minZ = 1e300, maxZ = -1e300;
};

inline LineBounds BoundsOf(const TLineSet& lines) {
    LineBounds box;
    for (const Tacline& line : lines) {
        for (const cadpt& p : {line.stpt, line.edpt}) {
            box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
            box.minZ = std::min(box.minZ, p.z), box.maxZ = std::max(box.maxZ, p.z);
        }
    }
    return box;
}
