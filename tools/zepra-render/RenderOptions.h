#pragma once
// The command line of zepra-render. Numbers are read locale-free (a decimal point always).
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/PictureExport.h"
#include "workflows/CaptureViews.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"

struct ViewInput {
    CaptureView view = CaptureView::Right;
    std::string file;
    cadpt base;    // the picked base point
    double d = 0;  // the typed distance (elevations) or height (plan)
};

struct RenderOptions {
    std::string scenePath;         // a scene file to start from; empty: an empty scene
    std::string namedView;         // a view of the scene file to look through; empty: its current one
    std::vector<ViewInput> views;  // applied in order, each appended to its view's lines
    // Each of these that is given replaces the scene file's value (or the window's start value).
    std::optional<std::array<std::int32_t, 3>> camera;
    std::optional<double> pan, swing;
    bool parallel = false;
    bool hidden[3] = {false, false, false};  // by men
    PictureOptions picture;  // what the options give, else the defaults
    // Which of picture's numbers were given; --hidden and --layers are given when on.
    bool sectionGiven = false, angleGiven = false;
    // Image1's size in pixels, the window's at the designed size unless given.
    int width = kImage1Width, height = kImage1Height;
    std::string pngPath, dxfPath;
    // The exports of the insert's lines: the PNG and the SVG at the export size (else Image1's
    // designed size), the PDF on its page.
    std::string exportPngPath, svgPath, pdfPath;
    std::optional<PixelSize> exportSize;
    ExportColours colours = ExportColours::Paper;
    PageOptions page;
    bool print = false;
    bool help = false;
};

// The largest side of a picture that --size takes: a bitmap of 256 MB at most.
inline constexpr int kLargestPictureSide = 8192;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws UsageError for an unknown option, a missing
// value or a value that is not a number, with a message that names the argument.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

// Puts what the options give over the scene's camera and the view's angles and switches.
void ApplyRenderOptions(const RenderOptions& options, Scene& scene, ViewSettings& view);

// The scene's picture options (the scene file's or its named view's) with what the options
// give put over them: a number given replaces the scene's, a switch given turns it on.
PictureOptions ChosenPictureOptions(const RenderOptions& options, PictureOptions picture);

extern const char* const kRenderUsage;
