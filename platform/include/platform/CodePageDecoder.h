#pragma once
// Text of a Windows program's code page into UTF-8, for files that Windows programs wrote in
// one. On Windows that is the system's ANSI code page whatever the file names: the programs
// of this machine wrote in it. Elsewhere the code page is named by its iconv name ("CP932"),
// and without a name, or with one that iconv does not know, it is Windows-1252. Bytes the code
// page does not map, and a character cut off at the end, become U+FFFD.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class CodePageDecoder {
public:
    explicit CodePageDecoder(const std::string& iconvName = {});
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Replaces out with the UTF-8 form of raw.
    void Decode(std::string_view raw, std::string& out);

private:
    struct Converter;
    std::unique_ptr<Converter> converter_;
};

}  // namespace platform
