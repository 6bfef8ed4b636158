#pragma once
// Numbers of DXF text. A DXF file always writes a decimal point whatever the user's locale, so
// they are read with std::from_chars, never with the C library's locale-bound conversions.
// Spaces before or after a value are allowed; anything else around the number is not.
#include <cstdint>
#include <optional>
#include <string_view>

// A group code line in any form that ParseDxfGroupCode allows.
std::optional<std::int32_t> ParseDxfGroupCodeInFull(std::string_view line);

// A group code line: leading spaces, an optional sign and digits, nothing after them; 32 bits.
// Every pair comes here: writers nearly always right-align the code in three places ("  0",
// " 10", "330"), and that form is read in line, without branches, as the three shapes come mixed.
// Spaces in front count as zeros.
inline std::optional<std::int32_t> ParseDxfGroupCode(std::string_view line) {
    if (line.size() == 3) {
        const bool space0 = line[0] == ' ';
        const bool space1 = line[1] == ' ';
        const unsigned d0 = space0 ? 0u : static_cast<unsigned>(line[0] - '0');
        const unsigned d1 = space1 ? 0u : static_cast<unsigned>(line[1] - '0');
        const auto d2 = static_cast<unsigned>(line[2] - '0');
        if ((d0 <= 9) & (d1 <= 9) & (d2 <= 9) & (!space1 | space0)) {
            return static_cast<std::int32_t>(d0 * 100 + d1 * 10 + d2);
        }
    }
    return ParseDxfGroupCodeInFull(line);
}

// A finite number; nan, inf and numbers out of range are refused.
std::optional<double> ParseDxfDouble(std::string_view value);

// The same for the coordinates of points, which are kept in extended precision.
std::optional<long double> ParseDxfLongDouble(std::string_view value);

// An integer field keeps the low 16 bits of a whole 32-bit value. A decimal with nothing after
// the point ("1.0", "2e1") is that whole value; a fraction ("1.5") is refused.
std::optional<std::int16_t> ParseDxfInt16(std::string_view value);
