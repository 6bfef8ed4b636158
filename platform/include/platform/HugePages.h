#pragma once
// Large arrays are written page by page once; on a virtual machine a fault per 4 KiB page
// costs more than the work that fills it, so where the system gives huge pages on request
// the arrays ask for them, and a second thread can have the pages made ready (cleared by the
// system) ahead of the one that fills them. Elsewhere both do nothing.
#include <cstddef>

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Advises huge pages for the whole 2 MiB pages inside [begin, begin + bytes).
void AdviseHugePages(const void* begin, std::size_t bytes);

// Whether PrefaultPages can do anything on this system.
bool CanPrefaultPages();

// Has the system provide the whole pages inside [begin, begin + bytes) for writing now, so
// that whoever writes them later takes no fault. Their contents stay as they are.
void PrefaultPages(void* begin, std::size_t bytes);
