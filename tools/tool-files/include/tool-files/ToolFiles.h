#pragma once
// The files named on a tool's command line. The readers of the program treat a file that is not
// there as an empty drawing; on the command line that is a mistake worth saying, with the file's
// name and the system's reason.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class ToolFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ToolFileError ("<what>を読めません: "<path>"（<reason>）") unless path names a regular
// file of at most maxBytes (the bound of the reader it is for) that can be opened for reading;
// a folder, a pipe and a device are not one, and none of them is waited for.
void RequireReadableFile(const std::string& path, std::uintmax_t maxBytes, std::string_view what = "ファイル");

// Writes bytes as the whole file at path. Throws ToolFileError ("<what>を書けません: ...").
void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what = "ファイル");

// What a tool says when a file holds more than memory does.
inline constexpr const char* kOutOfMemoryText = "メモリが足りません（ファイルが大きすぎます）";
