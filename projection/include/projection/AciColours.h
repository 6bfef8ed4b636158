#pragma once
// The colours of the AutoCAD Color Index (ACI): the numbers 1..255 that a DXF gives an entity
// or a layer, as the CAD shows them on a black drawing area.
#include <cstdint>

// 0xFFRRGGBB of colour number aci, 1..255; 7 is white. Numbers outside (0 BYBLOCK, 256
// BYLAYER, a negative number of a layer that is off) are taken as their magnitude, 0 and
// anything beyond 255 as 7.
std::uint32_t AciRgb(int aci);
