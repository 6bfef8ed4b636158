/*
 * Maps a ProgID to a class id by means of one small file per ProgID in the user's folder.
 * Registering reuses a well-formed id already on file and otherwise makes and writes a new one; a
 * lookup accepts a stored line only in the exact form that NewClassId produces. A ProgID is
 * checked before its path is built, because it becomes a file name.
 */
#include "cadlink/standin/ClassRegistry.h"

#include <algorithm>
#include <array>
#include <random>

#include "cadlink/Automation.h"
#include "PrivateFiles.h"
#include "UserFolder.h"

namespace standin {
namespace {

constexpr std::size_t kLongestProgId = 255;

bool IsAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// ProgIDs that differ only in case must share one record and one lock: "My.App" and "MY.APP" both
// give "my.app". Characters other than A to Z stay as they are.
std::string FileNameOf(const std::string& progId) {
    std::string name = progId;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return name;
}

std::filesystem::path RegistrationPath(const std::string& progId) {
    return UserFolder() / "classes" / FileNameOf(progId);
}

[[noreturn]] void RefuseProgId(const std::string& progId) {
    throw AutomationError(automation_code::kClassString, AutomationFailure::ProgIdUnusable, progId);
}

std::string NewClassId() {
    std::random_device random;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    static const char kHex[] = "0123456789ABCDEF";
    std::string id = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits. With the
        // braces that makes 32 + 4 + 2 = 38 characters, the length that IsValidClassId demands.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 15];
    }
    return id + "}";
}

}  // namespace

bool IsValidProgId(const std::string& progId) {
    // A letter or digit must come first, which rules out "." and ".."; as the set below has no
    // slash, the name cannot lead out of its folder.
    if (progId.empty() || progId.size() > kLongestProgId || !IsAsciiAlnum(progId.front())) return false;
    return std::all_of(progId.begin(), progId.end(),
                       [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-'; });
}

bool IsValidClassId(const std::string& classId) {
    if (classId.size() != 38 || classId.front() != '{' || classId.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? classId[i] != '-' : !IsUpperHex(classId[i])) return false;
    }
    return true;
}

std::optional<std::string> RegisteredClass(const std::string& progId) {
    if (!IsValidProgId(progId)) return std::nullopt;
    std::optional<std::string> classId = ReadFirstLine(RegistrationPath(progId));
    if (!classId || !IsValidClassId(*classId)) return std::nullopt;
    return classId;
}

std::string RegisterClass(const std::string& progId) {
    if (!IsValidProgId(progId)) RefuseProgId(progId);
    if (std::optional<std::string> existing = RegisteredClass(progId)) return *existing;
    const std::string classId = NewClassId();
    // The id has to stand first, since RegisteredClass reads just the first line. The second line
    // keeps the ProgID's spelling, which the lower-cased file name loses.
    WriteWholeFile(RegistrationPath(progId), classId + "\n" + progId + "\n");
    return classId;
}

FileDescriptor ClaimClass(const std::string& progId) {
    if (!IsValidProgId(progId)) RefuseProgId(progId);
    // The claim lasts as long as the returned descriptor stays open. When the lock is already
    // held, LockFile's -1 goes into the descriptor instead of an exception.
    return FileDescriptor(LockFile(UserFolder() / "claims" / FileNameOf(progId)));
}

std::filesystem::path RunningSocketPath(const std::string& classId) { return UserFolder() / "running" / classId; }

}  // namespace standin
