#include "UserFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "cadlink/Automation.h"
#include "cadlink/standin/LocalSocket.h"

namespace standin {
namespace {

// The longest name inside the folder that a socket gets: "running/" and a class id.
constexpr std::size_t kLongestSocketName = sizeof("running/{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") - 1;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables come out alike, as an empty string.
    return value ? value : "";
}

std::string AccountHome() {
    const passwd* account = getpwuid(geteuid());
    // getpwuid returns storage that a later call may overwrite, so the path is copied into a
    // string here.
    return account && account->pw_dir ? account->pw_dir : "";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Why path is not a private folder of ours; nullopt when it is one.
std::optional<AutomationFailure> PrivateFolderFault(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as "not a folder" even when it leads
    // to one.
    if (lstat(path.c_str(), &info) != 0) return AutomationFailure::FolderMissing;
    if (!S_ISDIR(info.st_mode)) return AutomationFailure::FolderNotFolder;
    if (info.st_uid != geteuid()) return AutomationFailure::FolderOfOtherUser;
    // Octal 077 covers all rights of group and others: mode 0700 passes, while 0750 leaves 050 and
    // is refused.
    if ((info.st_mode & 077) != 0) return AutomationFailure::FolderOpenToOthers;
    return std::nullopt;
}

[[noreturn]] void Refuse(const std::filesystem::path& path, AutomationFailure fault, const std::string& detail = {}) {
    throw AutomationError(automation_code::kFail, fault, path.string(), detail);
}

void MakeFolder(const std::filesystem::path& path) {
    // EEXIST also comes when a file or link has this name, so success means only that the name is
    // taken. UserFolder has the main folder checked afterwards.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) Refuse(path, AutomationFailure::FolderNotCreated);
}

// The missing parents get mode 0700 too, as a state folder that we make should.
void MakeFolderWithParents(const std::filesystem::path& path) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : path) {
        partial /= part;
        // For "/a/b" the loop sees "/", "/a" and "/a/b"; the root is skipped because it is there
        // already.
        if (partial != partial.root_path()) MakeFolder(partial);
    }
}

// Whoever may write a parent folder can rename our folder away and put one of theirs in its
// place, as may the parent's owner; in a sticky folder (/tmp) others cannot rename what is ours.
// The parents as they are on disk, links resolved; the first that is open to others, if any.
std::optional<std::filesystem::path> ParentOpenToOthers(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path parent = std::filesystem::canonical(std::filesystem::absolute(folder).parent_path(), error);
    if (error) return std::filesystem::absolute(folder).parent_path();
    while (true) {
        struct stat info {};
        if (stat(parent.c_str(), &info) != 0) return parent;
        const bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
        if (othersMayWrite || (info.st_uid != geteuid() && info.st_uid != 0)) return parent;
        if (parent == parent.root_path()) return std::nullopt;
        parent = parent.parent_path();
    }
}

void CheckRoomForSockets(const std::filesystem::path& folder) {
    // The 1 is the slash after the folder. "running/" with a 38-character id takes 46, so a limit
    // of 107 leaves 107 - 46 - 1 = 60 for the folder.
    const std::size_t longest = LongestSocketPath() - kLongestSocketName - 1;
    if (folder.string().size() > longest) {
        Refuse(folder, AutomationFailure::FolderPathTooLong, std::to_string(longest));
    }
}

}  // namespace

LinkEnvironment CurrentLinkEnvironment() {
    LinkEnvironment environment{Variable("ZEPRA_CADLINK_DIR"), Variable("XDG_RUNTIME_DIR"), Variable("XDG_STATE_HOME"),
                                Variable("HOME")};
    // Covers a process started without HOME; the account database then supplies the folder of the
    // effective user.
    if (environment.home.empty()) environment.home = AccountHome();
    return environment;
}

std::filesystem::path ChooseUserFolder(const LinkEnvironment& environment) {
    if (!environment.cadlinkDir.empty()) return environment.cadlinkDir;
    // The runtime folder must already exist and be private; if not, the next choice is tried
    // without an error. The folders below are not tested here, since missing levels are created
    // later.
    if (IsAbsolute(environment.runtimeDir) && !PrivateFolderFault(environment.runtimeDir)) {
        return std::filesystem::path(environment.runtimeDir) / "zepra";
    }
    if (IsAbsolute(environment.stateHome)) return std::filesystem::path(environment.stateHome) / "zepra";
    if (!IsAbsolute(environment.home)) {
        throw AutomationError(automation_code::kFail, AutomationFailure::NoHomeFolder);
    }
    return std::filesystem::path(environment.home) / ".local" / "state" / "zepra";
}

void CheckPrivateFolder(const std::filesystem::path& path) {
    if (std::optional<AutomationFailure> fault = PrivateFolderFault(path)) Refuse(path, *fault);
}

std::filesystem::path UserFolder() {
    const std::filesystem::path folder = ChooseUserFolder(CurrentLinkEnvironment());
    CheckRoomForSockets(folder);
    MakeFolderWithParents(folder);
    CheckPrivateFolder(folder);
    if (std::optional<std::filesystem::path> open = ParentOpenToOthers(folder))
        Refuse(folder, AutomationFailure::FolderInOpenParent, open->string());
    for (const char* sub : {"classes", "claims", "running", "windows"}) MakeFolder(folder / sub);
    return folder;
}

}  // namespace standin
