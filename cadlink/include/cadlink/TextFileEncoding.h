#pragma once
// The text files a user may edit beside the executable (the target-CAD list, the settings):
// read into UTF-8 whatever form they are in, and written back in the form they were read in,
// so that a file from a Western or Japanese Windows keeps its bytes. Free of Qt.
#include <string>
#include <string_view>

enum class TextFileEncoding {
    Ansi,         // no mark: the ANSI code page on Windows; UTF-8 elsewhere
    Windows1252,  // no mark and not valid UTF-8; produced only off Windows
    Utf8Bom,
    Utf16Le,
    Utf16Be,
};

struct DecodedTextFile {
    std::string text;  // UTF-8
    TextFileEncoding encoding = TextFileEncoding::Ansi;
};

// By the byte-order mark when there is one, otherwise as the ANSI code page.
DecodedTextFile DecodeTextFile(std::string_view bytes);
// The UTF-8 text in the given form, with its mark. Text the code page cannot hold makes the
// whole file UTF-8 with a mark instead, which DecodeTextFile recognises.
std::string EncodeTextFile(std::string_view utf8, TextFileEncoding encoding);
