#pragma once
// Turns a drawing read from a file into a block of another drawing, as inserting a file does.
#include <string>

#include "cadsim/SimDrawing.h"

// The file's model-space entities become the block `name` (base point at the origin),
// replacing a block of that name; the file's own blocks and layers come along where the
// drawing lacks them.
void DefineBlockFromFile(SimDrawing& drawing, const std::string& name, const SimDrawing& file);

// The block name for a file path: the file name without folder and extension.
std::string BlockNameOfPath(const std::string& path);
