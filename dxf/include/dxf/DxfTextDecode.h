#pragma once
// Turns the text values of a DXF file into UTF-8. Files of version AC1021 and later are UTF-8;
// older ones are in a Windows code page: on Windows the system's ANSI code page, elsewhere the
// one that the header names in $DWGCODEPAGE, Windows-1252 when it names none we know.
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class CodePageDecoder;
}

class DxfTextDecoder {
public:
    DxfTextDecoder();
    ~DxfTextDecoder();
    DxfTextDecoder(const DxfTextDecoder&) = delete;
    DxfTextDecoder& operator=(const DxfTextDecoder&) = delete;

    // From here on the text is UTF-8; invalid bytes become U+FFFD.
    void UseUtf8();
    bool IsUtf8() const { return utf8_; }
    // The header's $DWGCODEPAGE value, such as "ANSI_932" or "dos850"; ignored on Windows.
    void UseCodePage(std::string_view dwgCodePage);

    // Replaces out with the UTF-8 form of raw.
    void Decode(std::string_view raw, std::string& out);

private:
    bool utf8_ = false;
    std::unique_ptr<platform::CodePageDecoder> codePage_;
};
