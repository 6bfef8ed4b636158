#include "testsupport/TempFolder.h"

#include <random>
#include <stdexcept>
#include <system_error>

#include "testsupport/FileBytes.h"

#ifndef _WIN32
#include <stdlib.h>
#endif

namespace fs = std::filesystem;

fs::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8Text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

#ifdef _WIN32
// Windows has no mkdtemp; a folder under the user's own temporary folder is private enough,
// and create_directory fails on a name that is taken, so a fresh name is tried.
fs::path MakeFolder(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / Utf8Path(prefix + std::to_string(random()));
        if (fs::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error("no temporary folder could be made");
}
#else
fs::path MakeFolder(const std::string& prefix) {
    std::string pattern = Utf8Text(fs::temp_directory_path() / Utf8Path(prefix + "XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    return Utf8Path(pattern);
}
#endif

}  // namespace

TempFolder::TempFolder(std::string_view label) : path_(MakeFolder("zepra-" + std::string(label) + "-")) {}

TempFolder::~TempFolder() {
    // A test may have taken away the owner's rights to see a failure; give them back first.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::File(std::string_view name) const { return Utf8Text(path_ / Utf8Path(name)); }

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    WriteBytes(path, bytes);
    return path;
}
