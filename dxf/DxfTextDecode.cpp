#include "DxfTextDecode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsAscii(std::string_view raw)
{
    return std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

namespace {

void DecodeUtf8(std::string_view raw, std::string& out)
{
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
            out += kReplacement;
            raw.remove_prefix(1);
        } else {
            out.append(raw.substr(0, length));
            raw.remove_prefix(length);
        }
    }
}

#ifndef _WIN32
void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes 0x80 to 0x9F of Windows-1252; the five unassigned ones stay C1 controls as on Windows.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void DecodeWindows1252(std::string_view raw, std::string& out)
{
    out.clear();
    out.reserve(raw.size() * 2);
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F) {
            AppendUtf8(kWindows1252High[byte - 0x80], out);
        } else {
            AppendUtf8(byte, out);
        }
    }
}
#endif

}  // namespace

#ifdef _WIN32

struct DxfTextDecoder::CodePageConverter {
    void Decode(std::string_view raw, std::string& out)
    {
        out.clear();
        const int size = static_cast<int>(raw.size());
        const int wideSize = MultiByteToWideChar(CP_ACP, 0, raw.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
        MultiByteToWideChar(CP_ACP, 0, raw.data(), size, wide.data(), wideSize);
        const int utf8Size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
        out.resize(static_cast<std::size_t>(utf8Size));
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, out.data(), utf8Size, nullptr, nullptr);
    }
};

void DxfTextDecoder::UseCodePage(std::string_view)
{
}

#else

// One iconv conversion to UTF-8; without one (no code page named, or iconv does not know it)
// the text is Windows-1252.
struct DxfTextDecoder::CodePageConverter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);

    explicit CodePageConverter(const std::string& iconvName = {})
    {
        if (!iconvName.empty()) {
            cd = iconv_open("UTF-8", iconvName.c_str());
        }
    }
    ~CodePageConverter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
        }
    }
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    void Decode(std::string_view raw, std::string& out)
    {
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            DecodeWindows1252(raw, out);
            return;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out.assign(raw.size() * 3 + 16, '\0');
        char* in = const_cast<char*>(raw.data());
        std::size_t inLeft = raw.size();
        std::size_t done = 0;
        while (inLeft > 0) {
            char* dest = out.data() + done;
            std::size_t destLeft = out.size() - done;
            const std::size_t result = iconv(cd, &in, &inLeft, &dest, &destLeft);
            done = out.size() - destLeft;
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // A byte that the code page does not map, or a character cut off at the end.
            if (out.size() - done < kReplacement.size()) {
                out.resize(out.size() * 2);
            }
            out.replace(done, kReplacement.size(), kReplacement);
            done += kReplacement.size();
            ++in;
            --inLeft;
        }
        out.resize(done);
    }
};

void DxfTextDecoder::UseCodePage(std::string_view dwgCodePage)
{
    converter_ = std::make_unique<CodePageConverter>(IconvNameOfDwgCodePage(dwgCodePage));
}

#endif

DxfTextDecoder::DxfTextDecoder() : converter_(std::make_unique<CodePageConverter>())
{
}

DxfTextDecoder::~DxfTextDecoder() = default;

void DxfTextDecoder::UseUtf8()
{
    utf8_ = true;
}

void DxfTextDecoder::Decode(std::string_view raw, std::string& out)
{
    if (IsAscii(raw)) {
        out.assign(raw);
    } else if (utf8_) {
        DecodeUtf8(raw, out);
    } else {
        converter_->Decode(raw, out);
    }
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string IconvNameOfDwgCodePage(std::string_view dwgCodePage)
{
    struct Prefix {
        std::string_view dwg;
        std::string_view iconv;
    };
    static constexpr Prefix kNumbered[] = {{"ansi_", "CP"}, {"dos", "CP"}, {"iso8859-", "ISO-8859-"}};
    for (const auto& prefix : kNumbered) {
        const std::string_view number = dwgCodePage.substr(std::min(prefix.dwg.size(), dwgCodePage.size()));
        if (StartsWithNoCase(dwgCodePage, prefix.dwg) && AllDigits(number)) {
            return std::string(prefix.iconv) + std::string(number);
        }
    }
    static constexpr Prefix kNamed[] = {
        {"big5", "BIG5"}, {"gb2312", "GB2312"}, {"ksc5601", "CP949"}, {"johab", "JOHAB"}, {"mac-roman", "MACINTOSH"}};
    for (const auto& named : kNamed) {
        if (dwgCodePage.size() == named.dwg.size() && StartsWithNoCase(dwgCodePage, named.dwg)) {
            return std::string(named.iconv);
        }
    }
    return {};
}
