/*
 * Reads and writes whole files in binary mode, so line ends stay as they are.
 */
#include "testsupport/FileBytes.h"

#include <fstream>
#include <iterator>

#include "testsupport/TempFolder.h"

// A file that cannot be opened reads as empty.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(Utf8Path(path), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
