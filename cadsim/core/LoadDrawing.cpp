/*
 * Reads a DXF file into a drawing; each reported problem overwrites the one before.
 */
#include "cadsim/DrawingFromDxf.h"
#include "dxf/DxfReader.h"

SimDrawing LoadDrawing(const std::string& path, std::string* problem) {
    DxfRecordArrays arrays;
    DxfRead(arrays, path, [problem](const std::string& text) {
        if (problem) *problem = text;
    });
    return DrawingFromDxf(arrays);
}
