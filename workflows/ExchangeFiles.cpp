/*
 * Builds the names of the DXF files exchanged with the CAD by cutting the extension off the
 * program's path and adding an ending, so they lie in the program's folder.
 */
#include "ExchangeFiles.h"

#include <cstdio>

namespace {

// The path without the extension of its last component (a dot in a folder name is kept).
std::string WithoutExtension(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("/\\") + 1;  // npos + 1 == 0
    const std::size_t dot = path.rfind('.');
    // In "/a.b/tool" the dot at 2 lies before the name's start at 5, so nothing is cut. The strict
    // comparison also keeps a name such as ".tool" whole.
    return dot != std::string::npos && dot > nameStart ? path.substr(0, dot) : path;
}

}  // namespace

std::string ExchangeFileName(const std::string& exePath) { return WithoutExtension(exePath) + ".dxf"; }

std::string PreviousSetFileName(const std::string& exePath) { return WithoutExtension(exePath) + "_previous.dxf"; }

std::string InsertFileName(const std::string& exePath, const std::tm& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_%02d%02d%02d_%02d%02d%02d.dxf", (t.tm_year + 1900) % 100, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return WithoutExtension(exePath) + stamp;
}

std::string FreeInsertFileName(const std::string& insertName, const std::function<bool(const std::string&)>& exists) {
    const std::string stem = WithoutExtension(insertName);
    std::string name = insertName;
    // The number goes on the stem, not on the last name tried, so "x_2.dxf" is followed by
    // "x_3.dxf".
    for (int suffix = 2; exists(name); ++suffix) name = stem + "_" + std::to_string(suffix) + ".dxf";
    return name;
}

std::string CommandLineFileName(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}
