#pragma once
// Splits DXF text into its pairs of lines (group code, value) as the text arrives in blocks,
// so that a file is read once, in large pieces, and no line is copied out of the block.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

struct DxfTextPair {
    std::string_view codeLine;         // without its line end
    std::string_view valueLine;        // empty when the text ends right after the code line
    std::uint64_t codeLineNumber = 0;  // counted from 1; the value line is the next one
};

class DxfTextPairReader {
public:
    // Copies up to size bytes of the text into dest and returns how many; 0 at its end.
    using BlockSource = std::function<std::size_t(char* dest, std::size_t size)>;

    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    explicit DxfTextPairReader(BlockSource source, std::size_t blockSize = kDefaultBlockSize);

    // The next pair, false at the physical end of the text. A line ends in CR LF, LF or CR.
    // The views stay valid until the next call. Nearly every pair lies whole in the buffer, in
    // text whose lines end in LF or CR LF, and is split here, in line, from the line feeds of the
    // 64-byte chunks that the reader looks at once each.
    bool Next(DxfTextPair& pair) { return NextByFeeds(pair) || NextAnyhow(pair); }

private:
    // Finding each line end from the one before it is a chain of dependent steps for every
    // line; the line feeds of a whole chunk come from one look, and each line end is then the
    // next set bit.
    static constexpr std::size_t kChunk = 64;
    struct ChunkBreaks {
        std::uint64_t feeds = 0, returns = 0;  // bit i for byte i of the chunk: LF, CR
    };
    static ChunkBreaks BreaksOf(const char* chunk);
    bool LoadChunk(std::size_t base);
    bool NextFeed(std::size_t& at);
    bool NextByFeeds(DxfTextPair& pair);
    bool NextAnyhow(DxfTextPair& pair);
    struct LineEnd {
        std::size_t end = 0;   // offset of the line end from the pair's start
        std::size_t next = 0;  // offset of the next line
    };
    bool NextAcrossBlocks(DxfTextPair& pair);
    LineEnd FindLineEnd(std::size_t from);
    bool ScanForLineEnd(std::size_t& scan, LineEnd& found) const;
    bool Refill();

    BlockSource source_;
    std::vector<char> buffer_;
    std::size_t blockSize_;
    std::size_t begin_ = 0;  // start of the pair being read
    std::size_t end_ = 0;    // end of the bytes in buffer_
    bool atEnd_ = false;     // the source has no more bytes
    std::uint64_t lineNumber_ = 0;
    // The line feeds not yet used in the chunk at feedsBase_, valid while feedsValid_: the slow
    // path may move the buffer.
    std::uint64_t feeds_ = 0;
    std::size_t feedsBase_ = 0;
    bool feedsValid_ = false;
};

#if defined(__SSE2__) || defined(_M_X64)
inline DxfTextPairReader::ChunkBreaks DxfTextPairReader::BreaksOf(const char* chunk) {
    ChunkBreaks breaks;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const auto bits = [&](char c) {
            return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))))}
                   << (16 * part);
        };
        breaks.feeds |= bits('\n');
        breaks.returns |= bits('\r');
    }
    return breaks;
}
#else
inline DxfTextPairReader::ChunkBreaks DxfTextPairReader::BreaksOf(const char* chunk) {
    ChunkBreaks breaks;
    for (std::size_t i = 0; i < kChunk; ++i) {
        breaks.feeds |= std::uint64_t{chunk[i] == '\n'} << i;
        breaks.returns |= std::uint64_t{chunk[i] == '\r'} << i;
    }
    return breaks;
}
#endif

// Takes the chunk at base when it and the byte after it are in the buffer and every CR in it
// is followed by LF; a lone CR ends a line by itself, which the slow path sorts out.
inline bool DxfTextPairReader::LoadChunk(std::size_t base) {
    if (base + kChunk >= end_) {
        return false;
    }
    const char* chunk = buffer_.data() + base;
    const ChunkBreaks breaks = BreaksOf(chunk);
    const std::uint64_t followedByFeed = breaks.feeds >> 1 | std::uint64_t{chunk[kChunk] == '\n'} << (kChunk - 1);
    if ((breaks.returns & ~followedByFeed) != 0) {
        return false;
    }
    feeds_ = breaks.feeds;
    feedsBase_ = base;
    return true;
}

inline bool DxfTextPairReader::NextFeed(std::size_t& at) {
    while (feeds_ == 0) {
        if (!LoadChunk(feedsBase_ + kChunk)) {
            return false;
        }
    }
    at = feedsBase_ + static_cast<std::size_t>(std::countr_zero(feeds_));
    feeds_ &= feeds_ - 1;
    return true;
}

// The pair at begin_ when both its line feeds lie in chunks of the buffer without a lone CR. A
// CR before a line feed belongs to the line end, but the one before begin_ (a lone CR that the
// slow path took) ends the line before.
inline bool DxfTextPairReader::NextByFeeds(DxfTextPair& pair) {
    if (!feedsValid_ && !(feedsValid_ = LoadChunk(begin_))) {
        return false;
    }
    std::size_t codeFeed = 0, valueFeed = 0;
    if (!NextFeed(codeFeed) || !NextFeed(valueFeed)) {
        feedsValid_ = false;
        return false;
    }
    const char* data = buffer_.data();
    const std::size_t valueStart = codeFeed + 1;
    const std::size_t codeEnd = codeFeed - (codeFeed > begin_ && data[codeFeed - 1] == '\r');
    // The byte before the value line is the code line's LF, never a CR of its own.
    const std::size_t valueEnd = valueFeed - (data[valueFeed - 1] == '\r');
    pair.codeLine = std::string_view(data + begin_, codeEnd - begin_);
    pair.valueLine = std::string_view(data + valueStart, valueEnd - valueStart);
    pair.codeLineNumber = lineNumber_ + 1;
    lineNumber_ += 2;
    begin_ = valueFeed + 1;
    return true;
}
