#pragma once
// Writing files of the stand-in CAD: what DXFOUT, "保存" and --save leave on disk.
#include <string>

#include "cadsim/SimDrawing.h"

// Replaces the file with text; false when it could not be written whole.
bool SaveText(const std::string& path, const std::string& text);

// The whole drawing, paper space included, as DXF 2000 with 16 decimals.
bool SaveDrawing(const SimDrawing& drawing, const std::string& path);
