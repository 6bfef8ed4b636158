#pragma once
// The files named on a tool's command line. The readers of the program treat a file that is not
// there as an empty drawing; on the command line that is a mistake worth saying, with the file's
// name and the system's reason.
#include <stdexcept>
#include <string>
#include <string_view>

class ToolFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ToolFileError ("<what>を読めません: "<path>"（<reason>）") unless path names a file
// that can be opened for reading; a folder is not one.
void RequireReadableFile(const std::string& path, std::string_view what = "ファイル");

// Writes bytes as the whole file at path. Throws ToolFileError ("<what>を書けません: ...").
void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what = "ファイル");
