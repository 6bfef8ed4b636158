/*
 * Converts between UTF-8 and UTF-16, held as units or as bytes in a given order. The byte
 * functions only split or join units and leave surrogates and broken input to the unit functions.
 * Input that cannot be converted is replaced, not reported, so callers get no error.
 */
#include "text/Utf16.h"

#include "text/Utf8.h"

namespace text {
namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf8FromUtf16(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // Skips the low half, which would otherwise be read again as a lone surrogate.
            ++i;
        } else {
            AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacementCharacter : unit);
        }
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, i);
        if (codePoint >= 0x10000) {
            // The way back for 0x1F600: less 0x10000 it is 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            // Fits one unit and is no surrogate, since NextCodePoint gives U+FFFD for an encoded
            // one.
            units += static_cast<char16_t>(codePoint);
        }
    }
    return units;
}

std::string Utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order) {
    std::u16string units;
    // Stops before an odd last byte, which is marked after the conversion.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(order == ByteOrder::BigEndian ? (first << 8) | second : (second << 8) | first);
    }
    std::string text = Utf8FromUtf16(units);
    if (bytes.size() % 2 != 0) {
        AppendUtf8(text, kReplacementCharacter);
    }
    return text;
}

std::string Utf16BytesFromUtf8(std::string_view utf8, ByteOrder order) {
    std::string bytes;
    for (const char16_t unit : Utf16FromUtf8(utf8)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += order == ByteOrder::BigEndian ? high : low;
        bytes += order == ByteOrder::BigEndian ? low : high;
    }
    return bytes;
}

}  // namespace text
