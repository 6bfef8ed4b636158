#include "PlatformLinkTexts.h"

// COM reports every failure as an AutomationError, which the general texts cover.
std::optional<std::string> PlatformLinkText(const std::exception&) { return std::nullopt; }
