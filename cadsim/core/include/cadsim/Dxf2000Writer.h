#pragma once
// DXF 2000 (AC1015) text of some entities of a drawing, as a CAD's DXFOUT writes it: HEADER,
// TABLES, BLOCKS (the two layouts and every block that the entities insert), ENTITIES with
// handles, owners and subclass markers, OBJECTS with the root dictionary, EOF. Lines end in
// CR LF; reals in a real CAD's form, with a decimal point whatever the locale (see
// FormatDxfReal); texts are in code page 932 (see DxfTextEncoder).
#include <string>

#include "cadsim/SimDrawing.h"

std::string WriteDxf2000(const SimDrawing& drawing, const SelectionSet& entities, int decimals);

// A real as a CAD of this family writes it: at 16 places the shortest digits that read back
// as the same double, at fewer places the value rounded to them; trailing zeros dropped but
// one ("0.0", "100.0"); below 1E-4 and from 1E+16 with an exponent at 16 places
// ("6.123233995736766E-17").
std::string FormatDxfReal(double value, int decimals);
