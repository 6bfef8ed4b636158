#pragma once
// A private folder for one test (only its owner may enter it), removed with everything in it
// when the object goes. Names are UTF-8 on every platform, so that a test can give its folder
// or its files a name with a space and Japanese characters.
#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    // The folder's name starts with "zepra-" and label, and ends in a part of its own.
    explicit TempFolder(std::string_view label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The UTF-8 path of name inside the folder.
    std::string File(std::string_view name) const;
    // Writes bytes as the file name inside the folder; returns its UTF-8 path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// A path from UTF-8 text, and back, whatever the platform's narrow code page.
std::filesystem::path Utf8Path(std::string_view utf8);
std::string Utf8Text(const std::filesystem::path& path);
