/*
 * Makes text fit to show in a message. ShownText limits the input first, drops a character that
 * the limit cut through, and escapes last, so the limit counts input bytes and the result can be
 * longer.
 */
#include "text/ShownText.h"

#include <algorithm>

#include "text/Utf8.h"

namespace text {
namespace {

void AppendEscape(unsigned char value, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
}

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::string EscapeUnprintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        const std::size_t length = Utf8SequenceLength(text);
        const auto second = length == 2 ? static_cast<unsigned char>(text[1]) : 0;
        if (length == 0) {
            AppendEscape(lead, out);
            // Skips a single byte, since the next one may begin a valid character.
            text.remove_prefix(1);
            continue;
        }
        if (lead < 0x20 || lead == 0x7F) {
            AppendEscape(lead, out);
        } else if (lead == 0xC2 && second <= 0x9F) {  // U+0080 to U+009F
            // After the lead byte 0xC2 the second byte equals the code point: C2 81 is U+0081 and
            // becomes \x81.
            AppendEscape(second, out);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string_view WithoutCutCharacter(std::string_view cut) {
    // A character has at most four bytes, so a cut one leaves at most three.
    const std::size_t lookBack = std::min<std::size_t>(3, cut.size());
    for (std::size_t back = 1; back <= lookBack; ++back) {
        const auto byte = static_cast<unsigned char>(cut[cut.size() - back]);
        if (byte < 0x80) return cut;
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            // For a cut ending in E3 81, E3 is found at back = 2 and needs 3 bytes, so both go.
            return length > back ? cut.substr(0, cut.size() - back) : cut;
        }
    }
    return cut;
}

std::string ShownText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return EscapeUnprintable(text);
    return EscapeUnprintable(WithoutCutCharacter(text.substr(0, limit))) + std::string(kEllipsis);
}

std::string QuotedText(std::string_view text) { return "\"" + ShownText(text) + "\""; }

}  // namespace text
