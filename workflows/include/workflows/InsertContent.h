#pragma once
// What an insert writes and sends: the DXF of the visible lines of the current picture, its
// scale, the time-stamped file name and the insert command. Everything here is pure; the
// caller recomputes first, saves the list and drives the CAD.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dxf/DxfWriter.h"
#include "projection/PictureFrame.h"
#include "projection/PictureOptions.h"
#include "projection/Projection.h"
#include "scene/Scene.h"

// One line of the insert, in the block's coordinates, with the captured line it comes from
// (its view, layer and colour).
struct InsertLine {
    TAcadPoint from, to;
    Tacline source;
};

// The lines of the insert and its scale: what the DXF holds, and what every export draws.
struct InsertLines {
    std::vector<InsertLine> lines;
    double InsertScale = 1;
};

struct InsertContent {
    DxfOutputList list;      // a complete DXF text
    double InsertScale = 1;  // block scale that gives the picture its real size
};

// A perspective with a height range in the scene but a picture of no height has no scale;
// nothing is written or sent and the window shows this error.
class InsertHeightError : public std::runtime_error {
public:
    InsertHeightError();
};

// The DXF and scale for the computed set of the current mode; nothing (no file, no command)
// when that set is empty or the section cuts all of it away. Throws InsertHeightError as
// above, and NonFinitePictureError for a point of the picture (or of the picture centred)
// that is not finite and for a perspective whose scale is no finite positive number (a
// picture of a height so small that the division overflows, or so large that it gives 0).
// visiblePieces, when given, are written in place of
// the computed set (the hidden-line picture), framed and scaled as the whole set is, so that
// switching hidden lines on does not move or resize the block. With the options' keepLayers
// each line keeps its source's layer and colour, and the file's LAYER table names those
// layers in their colours.
// A perspective that the options' section distance cuts holds what Image1 shows: the lines
// clipped at the frame of the angle of view, its centre the view direction, and the frame as
// tall in the drawing as the scene's height range (as the box of an uncut picture is); the
// frame has the proportions of Image1 at its size.
std::optional<InsertContent> BuildInsertContent(const Scene& scene, const ViewSettings& view,
                                                const TLineSet* visiblePieces = nullptr,
                                                const PictureOptions& options = {}, PictureSize image1 = {});
// The lines that BuildInsertContent writes, with the same checks and the same nothing.
std::optional<InsertLines> BuildInsertLines(const Scene& scene, const ViewSettings& view,
                                            const TLineSet* visiblePieces = nullptr, const PictureOptions& options = {},
                                            PictureSize image1 = {});

// The scale as the command writes it: one decimal ("%.1f") with a decimal point, whatever the
// user's locale (the CAD's command line reads a point and takes a comma between coordinates).
// A scale that one decimal would show as 0.0 gets as many decimals as make it non-zero,
// since the CAD refuses a zero scale.
std::string InsertScaleText(double insertScale);

// "-INSERT <file>\rS <scale> R 0\r", the file name quoted when it holds a space.
std::string InsertCommand(const std::string& fileName, double insertScale);
