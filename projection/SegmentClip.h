#pragma once
// A picture line cut to a rectangle about the picture's centre, in picture units.
#include <optional>

#include "projection/PictureLines.h"

// The part of the line where |x| <= halfWidth and |y| <= halfHeight; nullopt when no part is.
// An endpoint inside keeps its coordinates exactly.
std::optional<PictureLine> ClipToFrame(const PictureLine& line, double halfWidth, double halfHeight);
