/*
 * Checks, reads and repairs UTF-8, with Utf8SequenceLength as the one judge of what is
 * well-formed. A length of 0 makes the check fail, while the reader and the repair give U+FFFD and
 * step one byte, so they still advance on broken text.
 */
#include "text/Utf8.h"

namespace text {

bool IsValidUtf8(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0) {
            return false;
        }
        utf8.remove_prefix(length);
    }
    return true;
}

char32_t NextCodePoint(std::string_view utf8, std::size_t& position) {
    // position must be less than utf8.size(): at the end the length is 0, which would read as a
    // broken byte.
    const std::size_t length = Utf8SequenceLength(utf8.substr(position));
    if (length == 0) {
        ++position;
        return kReplacementCharacter;
    }
    const auto lead = static_cast<unsigned char>(utf8[position]);
    // The lead's payload: 7, 5, 4 or 3 bits for sequences of 1 to 4 bytes.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // E5 B9 B3: the lead leaves 5, then (5 << 6) | 0x39 = 0x179, then (0x179 << 6) | 0x33 =
        // 0x5E73.
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[position + i]) & 0x3F);
    }
    position += length;
    return codePoint;
}

void ReplaceInvalidUtf8(std::string_view raw, std::string& out) {
    // out is emptied before raw is read, so raw must not be a view of out.
    out.clear();
    out.reserve(raw.size());
    while (!raw.empty()) {
        if (static_cast<unsigned char>(raw[0]) < 0x80) {
            out += raw[0];
            raw.remove_prefix(1);
            continue;
        }
        const std::size_t length = Utf8SequenceLength(raw);
        if (length == 0) {
            out += kUtf8Replacement;
            raw.remove_prefix(1);
        } else {
            out.append(raw.substr(0, length));
            raw.remove_prefix(length);
        }
    }
}

}  // namespace text
