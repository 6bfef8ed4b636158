/*
 * Keeps window ownership and the foreground window as one-line files in the per-user folder, so
 * that separate processes can share them. Each owner has its own file under windows, named by the
 * handle's key, while the foreground record is a single file that each new call replaces. Readers
 * treat an absent or malformed record as no record.
 */
#include "WindowRecords.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>

#include "cadlink/standin/ClassRegistry.h"
#include "PrivateFiles.h"
#include "UserFolder.h"

namespace standin {
namespace {

// Going through the unsigned type gives a sign-extended handle and its 32-bit form the same file
// name: -1 becomes 4294967295.
std::uint32_t Key(WindowHandle window) { return static_cast<std::uint32_t>(window); }

std::filesystem::path OwnerPath(WindowHandle window) { return UserFolder() / "windows" / std::to_string(Key(window)); }

std::filesystem::path ForegroundPath() { return UserFolder() / "foreground"; }

}  // namespace

void RecordWindowOwner(WindowHandle window, const std::string& classId) {
    WriteWholeFile(OwnerPath(window), classId + "\n");
}

void ForgetWindowOwner(WindowHandle window, const std::string& classId) {
    if (WindowOwner(window) == classId) unlink(OwnerPath(window).c_str());
}

std::optional<std::string> WindowOwner(WindowHandle window) {
    std::optional<std::string> classId = ReadFirstLine(OwnerPath(window));
    if (!classId || !IsValidClassId(*classId)) return std::nullopt;
    return classId;
}

void RecordForegroundWindow(WindowHandle window) { WriteWholeFile(ForegroundPath(), std::to_string(window) + "\n"); }

WindowHandle RecordedForegroundWindow() {
    const std::optional<std::string> text = ReadFirstLine(ForegroundPath());
    WindowHandle window = 0;
    // An empty or non-numeric line, or a number out of range, also yields 0.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), window).ec != std::errc{}) return 0;
    return window;
}

}  // namespace standin
