#pragma once
// The per-user class registry: a ProgID is registered when a file named after it holds a class
// id. ProgIDs compare without regard to ASCII case, as class names do on Windows.
#include <filesystem>
#include <optional>
#include <string>

#include "cadlink/standin/LocalSocket.h"

namespace standin {

// Letters, digits, '.', '_' and '-', starting with a letter or digit, at most 255 characters:
// such a ProgID can only ever name a file inside the registry.
bool IsValidProgId(const std::string& progId);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hexadecimal digits.
bool IsValidClassId(const std::string& classId);

// The class id registered for progId; nullopt when the ProgID is invalid or not registered.
std::optional<std::string> RegisteredClass(const std::string& progId);
// Registers progId, keeping the class id of an existing registration; returns the class id.
// Throws AutomationError for an invalid ProgID.
std::string RegisterClass(const std::string& progId);

// Claims progId for one server: the returned descriptor holds the claim until it is closed (or
// the process ends); an empty one when another server holds it. Registering, replacing a stale
// socket and listening happen under the claim, so that two servers started at the same moment
// cannot both take the ProgID. Throws AutomationError for an invalid ProgID.
FileDescriptor ClaimClass(const std::string& progId);

// Where the server of classId listens while it runs.
std::filesystem::path RunningSocketPath(const std::string& classId);

}  // namespace standin
