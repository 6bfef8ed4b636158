#include "cadlink/TextFileEncoding.h"

#include <optional>
#include <utility>

#include "platform/AnsiCodePage.h"
#include "text/Utf16.h"
#include "text/Utf8.h"
#include "text/Windows1252.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Keeps the text valid UTF-8 in memory even when a marked file holds broken bytes.
std::string SanitisedUtf8(std::string_view bytes) {
    std::string text;
    text::ReplaceInvalidUtf8(bytes, text);
    return text;
}

// Off Windows there is no ANSI code page: unmarked files are UTF-8 when they are valid UTF-8
// (what editors here write) and otherwise Windows-1252 (a file brought over from a Western
// Windows), and each is written back in the form it was read.
DecodedTextFile DecodeAnsi(std::string_view bytes) {
    if (std::optional<std::string> text = platform::Utf8FromAnsiCodePage(bytes)) {
        return {std::move(*text), TextFileEncoding::Ansi};
    }
    DecodedTextFile decoded{"", TextFileEncoding::Windows1252};
    text::Utf8FromWindows1252(bytes, decoded.text);
    return decoded;
}

}  // namespace

DecodedTextFile DecodeTextFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        return {SanitisedUtf8(bytes.substr(kUtf8Bom.size())), TextFileEncoding::Utf8Bom};
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return {text::Utf8FromUtf16Bytes(bytes.substr(kUtf16LeBom.size()), text::ByteOrder::LittleEndian),
                TextFileEncoding::Utf16Le};
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        return {text::Utf8FromUtf16Bytes(bytes.substr(kUtf16BeBom.size()), text::ByteOrder::BigEndian),
                TextFileEncoding::Utf16Be};
    }
    return DecodeAnsi(bytes);
}

std::string EncodeTextFile(std::string_view utf8, TextFileEncoding encoding) {
    std::optional<std::string> bytes;
    switch (encoding) {
    case TextFileEncoding::Utf8Bom: bytes = std::string(kUtf8Bom) + std::string(utf8); break;
    case TextFileEncoding::Utf16Le:
        bytes = std::string(kUtf16LeBom) + text::Utf16BytesFromUtf8(utf8, text::ByteOrder::LittleEndian);
        break;
    case TextFileEncoding::Utf16Be:
        bytes = std::string(kUtf16BeBom) + text::Utf16BytesFromUtf8(utf8, text::ByteOrder::BigEndian);
        break;
    case TextFileEncoding::Ansi: bytes = platform::AnsiCodePageFromUtf8(utf8); break;
    case TextFileEncoding::Windows1252: bytes = text::Windows1252FromUtf8(utf8); break;
    }
    // Text that the code page cannot hold would be stored as '?' and lost: keep the whole
    // file in UTF-8 with its mark instead.
    return bytes ? *bytes : std::string(kUtf8Bom) + std::string(utf8);
}
