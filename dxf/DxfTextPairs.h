#pragma once
// Splits DXF text into its pairs of lines (group code, value) as the text arrives in blocks,
// so that a file is read once, in large pieces, and no line is copied out of the block.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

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
    // The views stay valid until the next call.
    bool Next(DxfTextPair& pair);

private:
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
