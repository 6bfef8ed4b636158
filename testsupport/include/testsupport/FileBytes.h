#pragma once
// A whole file as bytes, read and written without any translation; paths are UTF-8.
#include <string>
#include <string_view>

// Empty when the file cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
