#pragma once
// The captured lines of both camera views drawn once, on black. While a drag moves only the
// camera, each move lays these pixels over the new background instead of drawing every line
// again; the lines are all one colour, so the result is the same picture.
#include "projection/Canvas.h"
#include "scene/Scene.h"

class CameraViewLines {
public:
    // For the scene's lines, scale and origins as they are now, on pictures of the given sizes. Throws
    // ZeroDivideError at scale 0 with lines, as their drawing does.
    CameraViewLines(const Scene& scene, const Canvas& image2, const Canvas& image3);

    // Paints every line pixel over the pictures.
    void LayOver(Canvas& image2, Canvas& image3) const;

private:
    Canvas plan_, height_;
};
