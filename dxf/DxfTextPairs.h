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
    // The views stay valid until the next call. Nearly every pair lies whole in the buffer with a
    // byte after each of its line ends, and is split here, in line, from one look at its bytes.
    bool Next(DxfTextPair& pair) { return (end_ - begin_ > kWindow && NextInWindow(pair)) || NextAnyhow(pair); }

private:
    // One bit per byte of the 32 at p, set where the byte is CR or LF. A pair of short lines, as
    // nearly every DXF pair is, lies inside such a window: both its line ends come from one mask.
    static constexpr std::size_t kWindow = 32;
    static std::uint32_t LineBreakMask(const char* p);
    bool NextInWindow(DxfTextPair& pair);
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
};

#if defined(__SSE2__) || defined(_M_X64)
inline std::uint32_t DxfTextPairReader::LineBreakMask(const char* p) {
    const auto half = [](const char* q) -> std::uint32_t {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i breaks =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        return static_cast<std::uint16_t>(_mm_movemask_epi8(breaks));
    };
    return half(p) | half(p + 16) << 16;
}
#else
inline std::uint32_t DxfTextPairReader::LineBreakMask(const char* p) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kWindow; ++i) {
        mask |= static_cast<std::uint32_t>(p[i] == '\r' || p[i] == '\n') << i;
    }
    return mask;
}
#endif

// The pair when both its line ends lie in the window at begin_; the byte after the window is
// in the buffer, so that a CR at its end can look for its LF.
inline bool DxfTextPairReader::NextInWindow(DxfTextPair& pair) {
    const char* start = buffer_.data() + begin_;
    const std::uint32_t breaks = LineBreakMask(start);
    if (breaks == 0) {
        return false;
    }
    const auto codeEnd = static_cast<std::size_t>(std::countr_zero(breaks));
    const std::size_t valueStart = codeEnd + (start[codeEnd] == '\r' && start[codeEnd + 1] == '\n' ? 2 : 1);
    if (valueStart >= kWindow) {
        return false;
    }
    const std::uint32_t valueBreaks = breaks & (~std::uint32_t{0} << valueStart);
    if (valueBreaks == 0) {
        return false;
    }
    const auto valueEnd = static_cast<std::size_t>(std::countr_zero(valueBreaks));
    pair.codeLine = std::string_view(start, codeEnd);
    pair.valueLine = std::string_view(start + valueStart, valueEnd - valueStart);
    pair.codeLineNumber = lineNumber_ + 1;
    lineNumber_ += 2;
    begin_ += valueEnd + (start[valueEnd] == '\r' && start[valueEnd + 1] == '\n' ? 2 : 1);
    return true;
}
