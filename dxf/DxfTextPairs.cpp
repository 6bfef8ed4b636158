#include "DxfTextPairs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// The first CR or LF in [p, end), or end. Eight bytes at a time: DXF lines are short and every
// byte of the file passes here twice.
const char* FindLineBreak(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            // Flags every byte below CR + 1 (and maybe a few above one of them), lowest first.
            std::uint64_t candidates = (word - kOnes * ('\r' + 1)) & ~word & kHighBits;
            while (candidates != 0) {
                const char* c = p + (std::countr_zero(candidates) >> 3);
                if (*c == '\n' || *c == '\r') {
                    return c;
                }
                candidates &= candidates - 1;
            }
            p += 8;
        }
    }
    while (p != end && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

// Where the line after the break at lineBreak starts, when the bytes up to end tell.
const char* AfterLineBreak(const char* lineBreak, const char* end) {
    if (end - lineBreak < 2) {
        return nullptr;  // the end of the line, or what follows a CR, is not read yet
    }
    return lineBreak + (lineBreak[0] == '\r' && lineBreak[1] == '\n' ? 2 : 1);
}

}  // namespace

DxfTextPairReader::DxfTextPairReader(BlockSource source, std::size_t blockSize)
    : source_(std::move(source)), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

// A pair with a long line, or near the end of the buffer.
bool DxfTextPairReader::NextAnyhow(DxfTextPair& pair) {
    feedsValid_ = false;
    if (begin_ == end_) {
        return NextAcrossBlocks(pair);
    }
    const char* start = buffer_.data() + begin_;
    const char* end = buffer_.data() + end_;
    const char* codeBreak = FindLineBreak(start, end);
    if (const char* value = AfterLineBreak(codeBreak, end)) {
        const char* valueBreak = FindLineBreak(value, end);
        if (const char* next = AfterLineBreak(valueBreak, end)) {
            pair.codeLine = std::string_view(start, static_cast<std::size_t>(codeBreak - start));
            pair.valueLine = std::string_view(value, static_cast<std::size_t>(valueBreak - value));
            pair.codeLineNumber = lineNumber_ + 1;
            lineNumber_ += 2;
            begin_ += static_cast<std::size_t>(next - start);
            return true;
        }
    }
    return NextAcrossBlocks(pair);
}

bool DxfTextPairReader::NextAcrossBlocks(DxfTextPair& pair) {
    if (begin_ == end_) {
        while (begin_ == end_ && Refill()) {
        }
        if (begin_ == end_) {
            return false;
        }
    }
    const LineEnd code = FindLineEnd(0);
    LineEnd value{code.next, code.next};
    if (begin_ + code.next < end_ || Refill()) {
        value = FindLineEnd(code.next);
    }
    const char* start = buffer_.data() + begin_;
    pair.codeLine = std::string_view(start, code.end);
    pair.valueLine = std::string_view(start + code.next, value.end - code.next);
    pair.codeLineNumber = lineNumber_ + 1;
    lineNumber_ += 2;
    begin_ += value.next;
    return true;
}

// Offsets stay relative to the pair's start because Refill moves the pair to the buffer's front.
DxfTextPairReader::LineEnd DxfTextPairReader::FindLineEnd(std::size_t from) {
    LineEnd found;
    std::size_t scan = from;
    while (!ScanForLineEnd(scan, found)) {
        if (!Refill()) {
            return {end_ - begin_, end_ - begin_};
        }
    }
    return found;
}

// Looks for a line end from begin_ + scan on and leaves scan where a later look must go on, so
// that a line longer than a block is scanned only once.
bool DxfTextPairReader::ScanForLineEnd(std::size_t& scan, LineEnd& found) const {
    const char* data = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    if (scan >= size) {
        return false;
    }
    scan = static_cast<std::size_t>(FindLineBreak(data + scan, data + size) - data);
    if (scan == size) {
        return false;
    }
    if (data[scan] == '\n') {
        found = {scan, scan + 1};
        return true;
    }
    if (scan + 1 < size) {
        found = {scan, scan + (data[scan + 1] == '\n' ? 2 : 1)};
        return true;
    }
    if (atEnd_) {
        found = {scan, scan + 1};
        return true;
    }
    return false;  // a CR at the end of the block: whether LF follows is in the next one
}

// Moves the unread part to the front and reads into the room behind it; the buffer only grows
// when one pair fills all of it. False when the source was already at its end.
bool DxfTextPairReader::Refill() {
    if (atEnd_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        buffer_.resize(std::max(blockSize_, buffer_.size() * 2));
    }
    const std::size_t count = source_(buffer_.data() + end_, buffer_.size() - end_);
    end_ += count;
    atEnd_ = count == 0;
    return true;
}
