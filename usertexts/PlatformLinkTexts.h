#pragma once
// The sentences for the errors of the link's own platform layer: the stand-in's sockets off
// Windows; COM's errors are AutomationErrors, so on Windows there are none.
#include <exception>
#include <optional>
#include <string>

// The sentence for an error of the platform layer; nullopt for any other error.
std::optional<std::string> PlatformLinkText(const std::exception& error);
