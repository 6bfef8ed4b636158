#pragma once
// The picture with hidden lines, from the computed set that the recompute left: its visible
// pieces, Image1 drawn from them, and the insert's scene.
#include "projection/Canvas.h"
#include "scene/Scene.h"

// The visible pieces of the computed set of the view's mode, in the order of their lines.
TLineSet HiddenLinePieces(const Scene& scene, const ViewSettings& view);

// Image1 cleared and the pieces drawn, framed as the whole computed set: switching hidden lines
// on does not move the picture.
void DrawHiddenLinePicture(Canvas& image1, const Scene& scene, const ViewSettings& view, const TLineSet& pieces);

// The scene with the pieces in place of the computed set, after a line of no view across the
// whole set's box: the insert writes no such line, but frames and scales the block by it as
// it does the wireframe's.
Scene HiddenLineInsertScene(Scene scene, const ViewSettings& view, const TLineSet& pieces);
