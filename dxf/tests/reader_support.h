#pragma once
// Helpers of the reader tests: DXF fixtures written to a private temporary folder, and reads
// that collect their reports.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DxfReader.h"

class ReaderTempDir {
public:
    ReaderTempDir()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("zepra-reader-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ReaderTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ReaderTempDir(const ReaderTempDir&) = delete;
    ReaderTempDir& operator=(const ReaderTempDir&) = delete;

    std::string Write(const std::string& name, std::string_view bytes) const
    {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::filesystem::path Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ReaderResult {
    DxfRecordArrays arrays;
    std::vector<std::string> reports;
};

inline ReaderResult ReadDxfText(std::string_view text)
{
    ReaderResult result;
    DxfReadText(result.arrays, text, [&](const std::string& report) { result.reports.push_back(report); });
    return result;
}

inline ReaderResult ReadDxfFile(const std::string& path)
{
    ReaderResult result;
    DxfRead(result.arrays, path, [&](const std::string& report) { result.reports.push_back(report); });
    return result;
}
