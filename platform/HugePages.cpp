#include "platform/HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>

namespace {

// madvise takes whole pages: the advice goes to those of pageSize inside [begin, begin + bytes).
void AdviseWholePages(const void* begin, std::size_t bytes, std::uintptr_t pageSize, int advice) {
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t last = (start + bytes) & ~(pageSize - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace
#endif

void AdviseHugePages([[maybe_unused]] const void* begin, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
    AdviseWholePages(begin, bytes, kHugePageSize, MADV_HUGEPAGE);
#endif
}

// MADV_POPULATE_WRITE came with Linux 5.14; an older kernel refuses it, and the pages are then
// faulted by their writer as before.
bool CanPrefaultPages() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    return true;
#else
    return false;
#endif
}

void PrefaultPages([[maybe_unused]] void* begin, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    AdviseWholePages(begin, bytes, 4096, MADV_POPULATE_WRITE);
#endif
}
