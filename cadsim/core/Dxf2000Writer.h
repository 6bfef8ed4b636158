#pragma once
// DXF 2000 (AC1015) text of some entities of a drawing, as a CAD's DXFOUT writes it: HEADER,
// TABLES, BLOCKS (the two layouts and every block that the entities insert), ENTITIES with
// handles, owners and subclass markers, OBJECTS with the root dictionary, EOF. Lines end in
// CR LF; reals have a fixed number of decimals and a decimal point whatever the locale;
// texts are in code page 932 (see DxfTextEncoder).
#include <string>

#include "SimDrawing.h"

std::string WriteDxf2000(const SimDrawing& drawing, const SelectionSet& entities, int decimals);

std::string FormatDxfReal(double value, int decimals);
