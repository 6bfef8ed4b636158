#pragma once
// The text of a DXF file as the writer makes it: a list of pieces (one or a few pairs), each
// followed by CR LF in the file. The text is kept in a few large blocks that never move, so
// that a picture of millions of lines is written once, without a heap piece per group and
// without copying as the list grows; a piece never spans two blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

class DxfOutputList {
public:
    DxfOutputList() = default;
    DxfOutputList(std::initializer_list<std::string_view> pieces);
    DxfOutputList(const DxfOutputList& other);
    DxfOutputList& operator=(const DxfOutputList& other);
    DxfOutputList(DxfOutputList&& other) noexcept;
    DxfOutputList& operator=(DxfOutputList&& other) noexcept;
    ~DxfOutputList() = default;

    std::size_t size() const { return pieceEnds_.size(); }
    std::string_view operator[](std::size_t i) const;
    std::string_view back() const { return (*this)[size() - 1]; }

    // Empties the list and keeps its blocks for the next file.
    void clear();
    void push_back(std::string_view piece);

    // Writing in place: Room makes at least `bytes` writable at the returned position, and
    // EndPiece ends the piece written up to `end` with CR LF and returns where the next one
    // starts. The pieces of one Room must fit in it, their CR LFs included.
    char* Room(std::size_t bytes) {
        if (static_cast<std::size_t>(limit_ - cursor_) < bytes) StartBlock(bytes);
        return cursor_;
    }
    [[gnu::always_inline]] char* EndPiece(char* end) {
        std::memcpy(end, "\r\n", 2);
        pieceEnds_.push_back(static_cast<std::uint32_t>(end - start_));
        cursor_ = end + 2;
        return cursor_;
    }

    // The file text block by block: the pieces in order, each followed by CR LF.
    template <typename Visit>
    void ForEachText(Visit visit) const {
        for (std::size_t b = 0; b + 1 < live_; ++b) visit(std::string_view(blocks_[b].text.get(), blocks_[b].size));
        if (live_ > 0) visit(std::string_view(start_, static_cast<std::size_t>(cursor_ - start_)));
    }

private:
    struct FreeBlock {
        std::align_val_t alignment;
        void operator()(char* text) const { ::operator delete(text, alignment); }
    };
    struct Block {
        std::unique_ptr<char[], FreeBlock> text;
        std::size_t capacity = 0;
        std::size_t size = 0;  // kept up to date once writing has moved on to the next block
        std::size_t firstPiece = 0;
    };
    static Block NewBlock(std::size_t bytes);
    void StartBlock(std::size_t bytes);
    std::size_t BlockOf(std::size_t piece) const;

    std::vector<Block> blocks_;
    std::size_t live_ = 0;                  // blocks_[0, live_) hold the text; the rest wait for reuse
    std::vector<std::uint32_t> pieceEnds_;  // each piece's end in its block, before its CR LF
    // The last live block, where writing goes on; its size is cursor_ - start_.
    char* start_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};
