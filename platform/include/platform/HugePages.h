#pragma once
// Large arrays are written page by page once; on a virtual machine a fault per 4 KiB page
// costs more than the work that fills it, so where the system gives huge pages on request
// the arrays ask for them. Elsewhere this does nothing.
#include <cstddef>

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Advises huge pages for the whole 2 MiB pages inside [begin, begin + bytes).
void AdviseHugePages(const void* begin, std::size_t bytes);
