#pragma once
#include <cstdint>

// Pixels times scale, truncated toward zero into a 32-bit camera field. A huge typed scale
// wraps, as such a field does, instead of being undefined.
inline std::int32_t TruncToField(double v) { return static_cast<std::int32_t>(static_cast<std::int64_t>(v)); }
