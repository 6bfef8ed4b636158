/*
 * Turns UTF-8 text into code page 932 one character at a time, so that a character the code page
 * lacks costs only itself. ASCII bytes are copied as they are, other sequences go through one
 * iconv descriptor kept for the object's life, and what iconv refuses becomes an escape with its
 * code point. If the descriptor could not be opened, every non-ASCII character takes the escape
 * path.
 */
#include "DxfTextEncoder.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// Length of the UTF-8 sequence that starts with lead; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Strips the marker bits and joins the payload bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, written
// as \U+00E9.
unsigned CodePoint(std::string_view sequence) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default: return byte(0);
    }
}

}  // namespace

DxfTextEncoder::DxfTextEncoder() : converter_(iconv_open("CP932", "UTF-8")) {}

DxfTextEncoder::~DxfTextEncoder() {
    if (static_cast<iconv_t>(converter_) != kNoConverter) iconv_close(static_cast<iconv_t>(converter_));
}

std::string DxfTextEncoder::Encode(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // A sequence cut off by the end of the text must not reach past it.
        std::size_t length = std::min(SequenceLength(lead), utf8.size() - i);
        std::string_view sequence = utf8.substr(i, length);
        i += length;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        char encoded[8];
        char* in = const_cast<char*>(sequence.data());
        std::size_t inLeft = sequence.size(), outLeft = sizeof encoded;
        char* at = encoded;
        auto cd = static_cast<iconv_t>(converter_);
        if (cd != kNoConverter && iconv(cd, &in, &inLeft, &at, &outLeft) != static_cast<std::size_t>(-1) &&
            inLeft == 0) {
            out.append(encoded, at);
        } else {
            // Puts the descriptor back in its initial state, so a failed sequence cannot affect
            // the next character.
            if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", CodePoint(sequence));
            out += escape;
        }
    }
    return out;
}
