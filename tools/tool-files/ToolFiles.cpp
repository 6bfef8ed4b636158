/*
 * Checks and writes the files of command-line tools, turning an error code from the platform calls
 * into a ToolFileError that names the file and the reason.
 */
#include "tool-files/ToolFiles.h"

#include <filesystem>
#include <system_error>

#include "usertexts/SystemReason.h"
#include "platform/NativePath.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"
#include "text/ShownText.h"

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view verb, const std::string& path,
                       const std::string& reason) {
    throw ToolFileError(std::string(what) + std::string(verb) + ": " + text::QuotedText(path) + "（" + reason + "）");
}

// Opening a folder succeeds on some systems and fails with "access denied" on others; say
// what it is.
bool IsFolder(const std::string& path) {
    // This overload puts an error in the code instead of throwing and returns false, so a path
    // that cannot be examined goes on to the write, which reports its own reason if it fails.
    std::error_code ignored;
    return std::filesystem::is_directory(platform::NativePath(path), ignored);
}

}  // namespace

void RequireReadableFile(const std::string& path, std::uintmax_t maxBytes, std::string_view what) {
    std::error_code error;
    if (!platform::OpenRegularFile(path, maxBytes, error)) Fail(what, "を読めません", path, SystemReasonText(error));
}

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what) {
    constexpr std::string_view kCannotWrite = "を書けません";
    if (IsFolder(path)) Fail(what, kCannotWrite, path, "フォルダです");
    std::error_code error;
    if (!platform::WriteWholeFile(path, bytes, error)) Fail(what, kCannotWrite, path, SystemReasonText(error));
}
