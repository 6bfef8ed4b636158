/*
 * Runs the reader on text in memory or on a path, each time into fresh arrays, and returns these
 * by value with the reports in the order in which they came.
 */
#pragma once
// Helpers of the reader tests: reads that collect their reports.
#include <string>
#include <string_view>
#include <vector>

#include "dxf/DxfReader.h"

struct ReaderResult {
    DxfRecordArrays arrays;
    std::vector<std::string> reports;
};

inline ReaderResult ReadDxfText(std::string_view text) {
    ReaderResult result;
    DxfReadText(result.arrays, text, [&](const std::string& report) { result.reports.push_back(report); });
    return result;
}

inline ReaderResult ReadDxfFile(const std::string& path) {
    ReaderResult result;
    DxfRead(result.arrays, path, [&](const std::string& report) { result.reports.push_back(report); });
    return result;
}
