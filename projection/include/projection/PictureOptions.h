#pragma once
// What the user may switch on beyond the wireframe picture. All off is the picture as it
// always was, pixel for pixel, and the insert byte for byte.
struct PictureOptions {
    bool hiddenLines = false;  // "隠線": only what no panel of a view hides from the eye
};
