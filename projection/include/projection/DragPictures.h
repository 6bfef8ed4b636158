#pragma once
// What a camera drag keeps from one move to the next, so that a move redraws only what the
// camera changes. Each frame is the picture of ImageBase23Disp and Toushi, pixel for pixel.
#include <optional>

#include "projection/CameraViewLines.h"
#include "projection/Canvas.h"
#include "projection/PictureLines.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"

class DragPictures {
public:
    // One move: both camera views, then Image1. The computed set is not rebuilt: nothing shows
    // it during a drag, and whoever reads it afterwards (the insert) recomputes first.
    void DrawFrame(Scene& scene, const ViewSettings& view, Canvas& image1, Canvas& image2, Canvas& image3,
                   const PictureOptions& options = {});

    // The captured lines, the scale or an origin have changed: the next frame draws the lines anew.
    void Forget() { cameraViewLines_.reset(); }

private:
    std::optional<CameraViewLines> cameraViewLines_;
    PictureLines picture_;
};
