#pragma once
// The per-user folder of the stand-in layer: the class registrations, the claims on ProgIDs,
// the sockets of the running servers and the window records. It must be ours alone, since
// whoever can write into it can pose as the CAD, and no other user may be able to make it
// before us, since whoever makes it owns the link.
#include <filesystem>
#include <string>

namespace standin {

// The environment that decides where the folder lives; an empty value stands for an unset one.
struct LinkEnvironment {
    std::string cadlinkDir;  // ZEPRA_CADLINK_DIR
    std::string runtimeDir;  // XDG_RUNTIME_DIR
    std::string stateHome;   // XDG_STATE_HOME
    std::string home;        // HOME, else the home of the user's account
};

// The environment of this process.
LinkEnvironment CurrentLinkEnvironment();

// cadlinkDir when set; else "zepra" in runtimeDir when that is a private folder of ours (see
// CheckPrivateFolder); else "zepra" in stateHome, by default home/.local/state. Relative
// runtime and state folders are passed over. Throws AutomationError when no home is known.
std::filesystem::path ChooseUserFolder(const LinkEnvironment& environment);

// The chosen folder, created (mode 0700, with its parents and subfolders) when missing.
// Throws AutomationError when it is unsafe (see CheckPrivateFolder), when a parent folder is
// owned by another user than us or root or is writable by group or others without the sticky
// bit (another user could swap the folder), or when a socket inside it would not fit into a
// socket address.
std::filesystem::path UserFolder();

// Throws AutomationError unless path is a directory (not a link to one) owned by this user
// that neither group nor others may enter, read or write.
void CheckPrivateFolder(const std::filesystem::path& path);

}  // namespace standin
