#pragma once
// The command line of zepra-render. Numbers are read locale-free (a decimal point always).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "CaptureViews.h"
#include "Scene.h"

struct ViewInput {
    CaptureView view = CaptureView::Right;
    std::string file;
    cadpt base;     // the picked base point
    double d = 0;   // the typed distance (elevations) or height (plan)
};

struct RenderOptions {
    std::vector<ViewInput> views;  // applied in order, each appended to its view's lines
    std::int32_t cameraX = kDefaultCameraX, cameraY = kDefaultCameraY, cameraZ = kDefaultCameraZ;
    ViewSettings view;             // pan 45, swing 0, perspective, all views shown
    std::string pngPath, dxfPath;
    bool print = false;
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws UsageError for an unknown option, a missing
// value or a value that is not a number.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

extern const char* const kRenderUsage;
