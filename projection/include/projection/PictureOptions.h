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
    // When the section cuts lines, the perspective is framed by this angle of view across
    // Image1's width (degrees) about the view direction, and clipped at the picture's border:
    // fitted to all lines, the picture would be dominated by the cut ends. Without cuts the
    // picture is fitted to its lines, as always.
    double angleOfView = 60;
    // "画層を保つ": Image1 draws each line in the colour of its source, and the insert's lines
    // keep their source's layer and colour.
    bool keepLayers = false;

    bool operator==(const PictureOptions&) const = default;
};

// A section distance as the user may give it: a finite number above 0. Nullopt for any
// other (no number, 0, negative, NaN, infinite).
std::optional<double> ValidSectionDistance(double d);
// An angle of view as the user may give it: above 0 and below 180 degrees.
std::optional<double> ValidAngleOfView(double degrees);
