#pragma once
// UTF-8, the form of every text inside the program: checking it, reading it a character at a
// time and writing characters. A byte that starts no well-formed sequence counts as one
// U+FFFD, so that broken text still shows where it broke.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

bool IsValidUtf8(std::string_view utf8);

// The code point at utf8[position], moving position past it; U+FFFD and one byte when there is
// no well-formed sequence there.
char32_t NextCodePoint(std::string_view utf8, std::size_t& position);

// Replaces out with raw, every byte that starts no well-formed sequence made U+FFFD.
void ReplaceInvalidUtf8(std::string_view raw, std::string& out);

// Length of the sequence that a byte of this value leads (1 for ASCII), 0 for a byte that
// leads none (a continuation byte, 0xC0, 0xC1, 0xF5 and above).
inline std::size_t Utf8LeadLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length of the well-formed sequence at the start of utf8 (1 for ASCII), 0 when there is none:
// overlong forms, surrogates, code points above U+10FFFF and cut sequences are not well-formed.
// Inline, as the writing of UTF-8 below: the readers call them once a character.
inline std::size_t Utf8SequenceLength(std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = Utf8LeadLength(lead);
    if (length <= 1) {
        return length;
    }
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (length == 3) {
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (length == 4) {
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    }
    if (utf8.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Writes the one to four bytes of codePoint at dest and returns the end of them.
inline char* WriteUtf8(char* dest, char32_t codePoint) {
    if (codePoint < 0x80) {
        *dest++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *dest++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *dest++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *dest++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *dest++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *dest++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *dest++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *dest++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *dest++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *dest++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return dest;
}

inline void AppendUtf8(std::string& out, char32_t codePoint) {
    char bytes[4];
    out.append(bytes, WriteUtf8(bytes, codePoint));
}

}  // namespace text
