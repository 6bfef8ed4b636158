#pragma once
// Texts of a DXF 2000 file are in the drawing's code page. The stand-in writes Japanese
// drawings: Shift-JIS (Windows code page 932, "ANSI_932"); a character that the code page
// lacks is written as \U+XXXX, as a CAD does.
#include <string>
#include <string_view>

inline constexpr const char* kDxfCodePage = "ANSI_932";

class DxfTextEncoder {
public:
    DxfTextEncoder();
    ~DxfTextEncoder();
    DxfTextEncoder(const DxfTextEncoder&) = delete;
    DxfTextEncoder& operator=(const DxfTextEncoder&) = delete;

    // utf8 in code page 932.
    std::string Encode(std::string_view utf8);

private:
    void* converter_;  // an iconv descriptor
};
