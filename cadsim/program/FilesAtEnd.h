#pragma once
// What cadsim leaves behind when it ends: the whole drawing (--save) and a picture of it
// (--snapshot), for whoever drove it to look at afterwards.
#include <ostream>

#include "cadsim/Options.h"
#include "cadsim/SimDrawing.h"

// Writes the files that the options ask for; each one that cannot be written is reported on
// errors. False when any failed.
bool WriteFilesAtEnd(const SimDrawing& drawing, const CadsimOptions& options, std::ostream& errors);
