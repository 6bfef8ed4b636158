#pragma once
// The command lines of "capture" and "insert". Numbers are read locale-free (a decimal point
// always); an option starts with "--", so a negative distance is a plain argument.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "projection/PictureOptions.h"
#include "workflows/CaptureViews.h"

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// capture right|left|plan [DISTANCE] [--append] --scene FILE
struct CaptureRequest {
    CaptureView view = CaptureView::Right;
    std::optional<double> distance;  // the dialog's answer; else its default
    bool append = false;             // the answer to the append question
    std::string scenePath;
};

// capture-file right|left|plan FILE [DISTANCE] [--base X,Y] [--append] --scene SCENE: the
// capture's answers, the DXF file, and the base point typed.
struct CaptureFileRequest {
    CaptureRequest capture;
    std::string dxfPath;
    std::optional<cadpt> base;  // z 0; else the drawing's $INSBASE, else the origin
};

// insert --scene FILE [--named-view NAME] [--camera X,Y,Z] [--pan P] [--swing S] [--parallel]
//        [--hidden] [--section D] [--angle A] [--layers]
struct InsertRequest {
    std::string scenePath;
    std::string namedView;                              // empty: the file's current view
    std::optional<std::array<std::int32_t, 3>> camera;  // each given value replaces the file's (or the view's)
    std::optional<double> pan, swing;
    bool parallel = false;
    PictureOptions picture;  // --hidden, --section, --angle, --layers; else the defaults
    // Which of picture's numbers were given; --hidden and --layers are given when on.
    bool sectionGiven = false, angleGiven = false;
};

// The arguments after the command word. Throw UsageError.
CaptureRequest ParseCaptureArguments(const std::vector<std::string>& args);
CaptureFileRequest ParseCaptureFileArguments(const std::vector<std::string>& args);
InsertRequest ParseInsertArguments(const std::vector<std::string>& args);

// "右立面", "左立面", "平面": how the reports name a view.
