/*
 * Makes the reserved but unused memory of the record arrays ready on a second thread. The
 * constructor measures the free room once, so the arrays must be reserved before it runs. The
 * worker then walks those fixed ranges slice by slice, if the platform can do it and there is
 * enough room.
 */
#include "DxfPagePrefault.h"

#include <cstddef>
#include <tuple>
#include <vector>

#include "DxfReadState.h"
#include "platform/HugePages.h"

namespace {

struct ByteRange {
    char* begin;
    std::size_t bytes;
};

std::vector<ByteRange> ReservedRooms(DxfRecordArrays& arrays) {
    std::vector<ByteRange> rooms;
    std::apply(
        [&rooms](auto&... array) {
            (rooms.push_back({reinterpret_cast<char*>(array.data() + array.size()),
                              (array.capacity() - array.size()) * sizeof(*array.data())}),
             ...);
        },
        EveryRecordArray(arrays));
    return rooms;
}

std::size_t TotalBytes(const std::vector<ByteRange>& rooms) {
    std::size_t total = 0;
    for (const ByteRange& room : rooms) total += room.bytes;
    return total;
}

// A slice of every room in turn, so that no array's front waits for another array's end.
void PrefaultInSlices(const std::vector<ByteRange>& rooms) {
    constexpr std::size_t kSlices = 32;
    for (std::size_t slice = 0; slice < kSlices; ++slice) {
        for (const ByteRange& room : rooms) {
            // Multiplying before dividing makes the slices meet without gaps: 100 bytes give 0 to
            // 3, 3 to 6 and at last 96 to 100.
            const std::size_t from = room.bytes * slice / kSlices, to = room.bytes * (slice + 1) / kSlices;
            PrefaultPages(room.begin + from, to - from);
        }
    }
}

// Below this, starting a thread costs about what it saves.
constexpr std::size_t kWorthAThread = std::size_t{8} << 20;

}  // namespace

DxfPagePrefault::DxfPagePrefault(DxfRecordArrays& arrays) {
    if (!CanPrefaultPages()) return;
    std::vector<ByteRange> rooms = ReservedRooms(arrays);
    if (TotalBytes(rooms) < kWorthAThread) return;
    // The ranges move into the thread, since the local vector ends with the constructor.
    worker_ = std::jthread([rooms = std::move(rooms)] { PrefaultInSlices(rooms); });
}
