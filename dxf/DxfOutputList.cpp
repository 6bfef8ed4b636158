#include "dxf/DxfOutputList.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/HugePages.h"

namespace {

// Small files (the empty drawing, a few lines) stay in one small block; a large picture
// goes on in blocks of whole huge pages, each faulted in at once rather than 4 KiB at a time.
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;

}  // namespace

DxfOutputList::DxfOutputList(std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) push_back(piece);
}

DxfOutputList::DxfOutputList(const DxfOutputList& other) {
    for (std::size_t i = 0; i < other.size(); ++i) push_back(other[i]);
}

DxfOutputList& DxfOutputList::operator=(const DxfOutputList& other) {
    if (this != &other) *this = DxfOutputList(other);
    return *this;
}

// A moved-from list is empty and has no blocks, so that writing on into it is safe.
DxfOutputList::DxfOutputList(DxfOutputList&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      live_(std::exchange(other.live_, 0)),
      pieceEnds_(std::move(other.pieceEnds_)),
      start_(std::exchange(other.start_, nullptr)),
      cursor_(std::exchange(other.cursor_, nullptr)),
      limit_(std::exchange(other.limit_, nullptr)) {
    other.blocks_.clear();
    other.pieceEnds_.clear();
}

DxfOutputList& DxfOutputList::operator=(DxfOutputList&& other) noexcept {
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        live_ = std::exchange(other.live_, 0);
        pieceEnds_ = std::move(other.pieceEnds_);
        start_ = std::exchange(other.start_, nullptr);
        cursor_ = std::exchange(other.cursor_, nullptr);
        limit_ = std::exchange(other.limit_, nullptr);
        other.blocks_.clear();
        other.pieceEnds_.clear();
    }
    return *this;
}

std::string_view DxfOutputList::operator[](std::size_t i) const {
    const Block& block = blocks_[BlockOf(i)];
    const std::size_t start = i == block.firstPiece ? 0 : pieceEnds_[i - 1] + 2;
    return {block.text.get() + start, pieceEnds_[i] - start};
}

void DxfOutputList::clear() {
    live_ = 0;
    pieceEnds_.clear();
    start_ = cursor_ = limit_ = nullptr;
}

void DxfOutputList::push_back(std::string_view piece) {
    char* at = Room(piece.size() + 2);
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    EndPiece(at + piece.size());
}

DxfOutputList::Block DxfOutputList::NewBlock(std::size_t bytes) {
    const bool huge = bytes > kFirstBlockSize;
    const std::size_t capacity = huge ? (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize : kFirstBlockSize;
    const std::align_val_t alignment{huge ? kHugePageSize : alignof(std::max_align_t)};
    Block block;
    block.text.reset(static_cast<char*>(::operator new(capacity, alignment)));
    block.text.get_deleter().alignment = alignment;
    block.capacity = capacity;
    if (huge) AdviseHugePages(block.text.get(), capacity);
    return block;
}

// The next block is a kept one when it is large enough, else a new one in its place.
void DxfOutputList::StartBlock(std::size_t bytes) {
    const std::size_t wanted = live_ == 0 ? bytes : std::max(bytes, kHugePageSize);
    if (live_ == blocks_.size()) {
        blocks_.push_back(NewBlock(wanted));
    } else if (blocks_[live_].capacity < wanted) {
        blocks_[live_] = NewBlock(wanted);
    }
    if (live_ > 0) blocks_[live_ - 1].size = static_cast<std::size_t>(cursor_ - start_);
    Block& block = blocks_[live_++];
    block.firstPiece = pieceEnds_.size();
    start_ = cursor_ = block.text.get();
    limit_ = start_ + block.capacity;
}

std::size_t DxfOutputList::BlockOf(std::size_t piece) const {
    const auto after = std::upper_bound(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(live_), piece,
                                        [](std::size_t p, const Block& block) { return p < block.firstPiece; });
    return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}
