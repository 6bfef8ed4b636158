#pragma once
// What an insert writes and sends: the DXF of the visible lines of the current picture, its
// scale, the time-stamped file name and the insert command. Everything here is pure; the
// caller recomputes first, saves the list and drives the CAD.
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "DxfWriter.h"
#include "Scene.h"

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
// when that set is empty. Throws InsertHeightError as above.
std::optional<InsertContent> BuildInsertContent(const Scene& scene, const ViewSettings& view);

// "<exePath without its extension>_YYMMDD_HHMMSS.dxf" for the given local time.
std::string InsertFileName(const std::string& exePath, const std::tm& localTime);

// The scale as the command writes it: one decimal ("%.1f"), the given decimal separator.
std::string InsertScaleText(double insertScale, char decimalSeparator);

// "-INSERT <file>\rS <scale %.1f> R 0\r", the scale with the user's decimal separator.
std::string InsertCommand(const std::string& fileName, double insertScale, char decimalSeparator);
