/*
 * Writes text to disk unchanged, and whole drawings as DXF with 16 decimals.
 */
#include "cadsim/SaveDrawing.h"

#include <fstream>
#include <numeric>

#include "cadsim/Dxf2000Writer.h"

bool SaveText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a late write error still shows in the result.
    file.close();
    return static_cast<bool>(file);
}

bool SaveDrawing(const SimDrawing& drawing, const std::string& path) {
    SelectionSet everything(drawing.entities.size());
    std::iota(everything.begin(), everything.end(), std::size_t{0});
    return SaveText(path, WriteDxf2000(drawing, everything, 16));
}
