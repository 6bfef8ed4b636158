#pragma once
// Numbers of DXF text. A DXF file always writes a decimal point whatever the user's locale, so
// they are read with std::from_chars, never with the C library's locale-bound conversions.
// Spaces before or after a value are allowed; anything else around the number is not.
#include <cstdint>
#include <optional>
#include <string_view>

// A group code line: leading spaces, an optional sign and digits, nothing after them; 32 bits.
std::optional<std::int32_t> ParseDxfGroupCode(std::string_view line);

// A finite number; nan, inf and numbers out of range are refused.
std::optional<double> ParseDxfDouble(std::string_view value);

// The same for the coordinates of points, which are kept in extended precision.
std::optional<long double> ParseDxfLongDouble(std::string_view value);

// An integer field keeps the low 16 bits of a whole 32-bit value. A decimal with nothing after
// the point ("1.0", "2e1") is that whole value; a fraction ("1.5") is refused.
std::optional<std::int16_t> ParseDxfInt16(std::string_view value);
