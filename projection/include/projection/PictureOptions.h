#pragma once
// What the user may switch on beyond the wireframe picture, read by the projection, the
// drawing, the insert and the tools alike. The defaults are the picture as it always was,
// pixel for pixel, and the insert byte for byte.
#include <optional>

struct PictureOptions {
    bool hiddenLines = false;  // "隠線": only what no panel of a view hides from the eye
    // Parts of a line nearer to the eye than this (depth along the view direction, drawing
    // units) are cut off in the perspective. Small enough that a camera outside the building
    // never cuts anything, and above 0, where no point has a picture.
    double sectionDistance = 1;
};

// A section distance as the user may give it: a finite number above 0. Nullopt for any
// other (no number, 0, negative, NaN, infinite).
std::optional<double> ValidSectionDistance(double d);
