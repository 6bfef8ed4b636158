#pragma once
// The per-user folder of the stand-in layer: the class registrations, the sockets of the
// running servers and the window records. It must be ours alone, since whoever can write
// into it can pose as the CAD.
#include <filesystem>

namespace standin {

// ZEPRA_CADLINK_DIR when set, else zepra-cadlink in $XDG_RUNTIME_DIR, else /tmp/zepra-<uid>;
// created (mode 0700) with its subfolders when missing. Throws AutomationError when the folder
// is unsafe (see CheckPrivateFolder).
std::filesystem::path UserFolder();

// Throws AutomationError unless path is a directory (not a link to one) owned by this user
// that neither group nor others may enter, read or write.
void CheckPrivateFolder(const std::filesystem::path& path);

}  // namespace standin
