#pragma once
// Builds the stand-in CAD's drawing from the record arrays of one DXF read.
#include <string>

#include "dxf/DxfRecords.h"
#include "cadsim/SimDrawing.h"

SimDrawing DrawingFromDxf(const DxfRecordArrays& arrays);

// Reads the DXF file with our reader. A missing file gives an empty drawing; a malformed
// pair gives what was read before it and a text for the log in problem.
SimDrawing LoadDrawing(const std::string& path, std::string* problem = nullptr);
