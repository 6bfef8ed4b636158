#pragma once
// cadsim [--progid PROGID] [--headless] [--scenario FILE] [--log FILE] [--save FILE]
//        [--snapshot FILE.png] [DRAWING.dxf]
#include <optional>
#include <string>
#include <vector>

struct CadsimOptions {
    std::string progId = "BricscadApp.AcadApplication";
    bool headless = false;
    std::string scenario;  // empty: none
    std::string log;       // empty: no log
    std::string save;      // the whole drawing as DXF 2000 when cadsim ends; empty: none
    std::string snapshot;  // a PNG picture of the drawing when cadsim ends; empty: none
    std::string drawing;   // empty: the sample house

    bool operator==(const CadsimOptions&) const = default;
};

// Throws std::invalid_argument with the usage text when the arguments do not fit.
CadsimOptions ParseOptions(const std::vector<std::string>& args);

// The sample house: beside the executable, one folder up, or where the build put it.
std::string DefaultDrawing(const std::string& executable);
