#pragma once
// DXF text is a run of pairs of lines: a group code, right-aligned in three columns, and its
// value, every line ended by CR LF. Flags and counts are right-aligned in six columns, as a
// CAD writes them. Both DXF writers form their pairs here: the insert file's writer from
// pair texts made at compile time, the stand-in CAD's DXFOUT through DxfPairWriter.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kDxfLineEnd = "\r\n";

// A run of pair text with room for a few pairs. Made at compile time, a writer's fixed pairs
// cost nothing per entity: Pair(0, "LINE") is "  0\r\nLINE"; a further pair starts on the
// line after ("  0\r\nSECTION\r\n  2\r\nHEADER"); no line end follows the last value.
class DxfPairText {
public:
    constexpr DxfPairText Pair(int code, std::string_view value) const { return Start().Code(code).Value(value); }
    constexpr DxfPairText IntPair(int code, int value) const { return Start().Code(code).Int(value); }
    // The code line alone, ended by CR LF, for a value that comes later.
    constexpr DxfPairText Code(int code) const { return Number(code, 3).LineEnd(); }
    // A line end, then the code line: for a value that comes later after one already written.
    constexpr DxfPairText NextCode(int code) const { return LineEnd().Code(code); }
    // The value of the code line before it.
    constexpr DxfPairText Value(std::string_view value) const {
        DxfPairText text = *this;
        for (char c : value) text.text_[text.size_++] = c;
        return text;
    }
    constexpr std::string_view View() const { return {text_.data(), size_}; }

private:
    constexpr DxfPairText Start() const { return size_ == 0 ? *this : LineEnd(); }
    constexpr DxfPairText LineEnd() const { return Value(kDxfLineEnd); }
    constexpr DxfPairText Int(int value) const { return Number(value, 6); }
    // value right-aligned in columns, as printf's "%*d" writes it.
    constexpr DxfPairText Number(int value, int columns) const {
        char digits[12];
        int count = 0;
        const bool negative = value < 0;
        unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative) digits[count++] = '-';
        DxfPairText text = *this;
        for (int pad = count; pad < columns; ++pad) text.text_[text.size_++] = ' ';
        while (count > 0) text.text_[text.size_++] = digits[--count];
        return text;
    }

    std::array<char, 160> text_{};
    std::size_t size_ = 0;
};

// Appends pairs to a text, each pair ended by CR LF.
class DxfPairWriter {
public:
    void Text(int code, std::string_view value);
    // A flag or a count, right-aligned in six columns.
    void Int(int code, int value);
    const std::string& Result() const { return out_; }

private:
    std::string out_;
};
