#include "text/Windows1252.h"

#include <algorithm>
#include <array>

#include "text/Utf8.h"

namespace text {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighBytes = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

void Utf8FromWindows1252(std::string_view bytes, std::string& out) {
    // Written into room for the longest form, three bytes a byte: every text value of an older
    // drawing comes through here.
    out.resize(bytes.size() * 3);
    char* end = out.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        end = WriteUtf8(end, byte >= 0x80 && byte <= 0x9F ? kHighBytes[byte - 0x80] : byte);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::optional<std::string> Windows1252FromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, i);
        if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
            out += static_cast<char>(codePoint);
            continue;
        }
        const auto* found = std::find(kHighBytes.begin(), kHighBytes.end(), codePoint);
        if (found == kHighBytes.end()) {
            return std::nullopt;
        }
        out += static_cast<char>(0x80 + (found - kHighBytes.begin()));
    }
    return out;
}

}  // namespace text
