#include "TextFileEncoding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// ---- UTF-8 -------------------------------------------------------------------------------

// Reads one code point at i and advances past it; on a malformed sequence advances one byte
// and returns false.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, min = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, min = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, min = 0x10000, cp = lead & 0x07;
    } else {
        ++i;
        return false;
    }
    if (i + extra >= s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += extra + 1;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> cps;
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        cps.push_back(NextUtf8(utf8, i, cp) ? cp : kReplacement);
    }
    return cps;
}

// Keeps the text valid UTF-8 in memory even when a marked file holds broken bytes.
std::string SanitisedUtf8(std::string_view bytes) {
    std::string out;
    for (char32_t cp : CodePoints(bytes)) AppendUtf8(out, cp);
    return out;
}

// ---- UTF-16 ------------------------------------------------------------------------------

std::string Utf8FromUtf16(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
        }
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string units;
    for (char32_t cp : CodePoints(utf8)) {
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    std::string text = Utf8FromUtf16(units);
    if (bytes.size() % 2 != 0) AppendUtf8(text, kReplacement);
    return text;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : Utf16FromUtf8(utf8)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// ---- Windows-1252 (the stand-in for the ANSI code page off Windows) ------------------------

// 0x80..0x9F; the five unassigned bytes map to the C1 controls of the same value, as Windows
// does, so every byte survives a read and a write.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

#ifndef _WIN32
std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}
#endif

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string out;
    for (char32_t cp : CodePoints(utf8)) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto* found = std::find(kCp1252High.begin(), kCp1252High.end(), cp);
        if (found == kCp1252High.end()) return std::nullopt;
        out += static_cast<char>(0x80 + (found - kCp1252High.begin()));
    }
    return out;
}

// ---- the system's ANSI code page -----------------------------------------------------------

#ifdef _WIN32
std::wstring WideFromUtf8(std::string_view utf8) {
    const std::u16string units = Utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

DecodedTextFile DecodeAnsi(std::string_view bytes) {
    if (bytes.empty()) return {"", TextFileEncoding::Ansi};
    const int length = static_cast<int>(bytes.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), wideLength);
    return {Utf8FromUtf16(std::u16string(wide.begin(), wide.end())), TextFileEncoding::Ansi};
}

// nullopt when the code page cannot hold a character (Windows would write '?').
std::optional<std::string> EncodeAnsi(std::string_view utf8) {
    if (utf8.empty() || GetACP() == CP_UTF8) return std::string(utf8);
    const std::wstring wide = WideFromUtf8(utf8);
    const int wideLength = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                           nullptr, 0, nullptr, &usedDefault);
    if (length == 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, bytes.data(), length,
                        nullptr, nullptr);
    return bytes;
}
#else
// There is no ANSI code page here. Unmarked files are taken as UTF-8 when they are valid
// UTF-8 (what editors here write) and otherwise as Windows-1252 (a file brought over from a
// Western Windows), and each is written back in the form it was read.
bool IsValidUtf8(std::string_view s) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (!NextUtf8(s, i, cp)) return false;
    }
    return true;
}

DecodedTextFile DecodeAnsi(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return {std::string(bytes), TextFileEncoding::Ansi};
    return {DecodeWindows1252(bytes), TextFileEncoding::Windows1252};
}

std::optional<std::string> EncodeAnsi(std::string_view utf8) { return std::string(utf8); }
#endif

}  // namespace

DecodedTextFile DecodeTextFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        return {SanitisedUtf8(bytes.substr(kUtf8Bom.size())), TextFileEncoding::Utf8Bom};
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return {DecodeUtf16(bytes.substr(kUtf16LeBom.size()), false), TextFileEncoding::Utf16Le};
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        return {DecodeUtf16(bytes.substr(kUtf16BeBom.size()), true), TextFileEncoding::Utf16Be};
    }
    return DecodeAnsi(bytes);
}

std::string EncodeTextFile(std::string_view utf8, TextFileEncoding encoding) {
    std::optional<std::string> bytes;
    switch (encoding) {
    case TextFileEncoding::Utf8Bom:
        bytes = std::string(kUtf8Bom) + std::string(utf8);
        break;
    case TextFileEncoding::Utf16Le:
        bytes = std::string(kUtf16LeBom) + EncodeUtf16(utf8, false);
        break;
    case TextFileEncoding::Utf16Be:
        bytes = std::string(kUtf16BeBom) + EncodeUtf16(utf8, true);
        break;
    case TextFileEncoding::Ansi:
        bytes = EncodeAnsi(utf8);
        break;
    case TextFileEncoding::Windows1252:
        bytes = EncodeWindows1252(utf8);
        break;
    }
    // Text that the code page cannot hold would be stored as '?' and lost: keep the whole
    // file in UTF-8 with its mark instead.
    return bytes ? *bytes : std::string(kUtf8Bom) + std::string(utf8);
}
