#pragma once
// The code page of text without a mark of its own. Windows gives every program one, the ANSI
// code page, which a Western or a Japanese Windows sets differently. Other systems write UTF-8
// and have no such code page; there UTF-8 stands in for it.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr bool kHasAnsiCodePage = true;
#else
inline constexpr bool kHasAnsiCodePage = false;
#endif

// nullopt when bytes are not text of the code page (off Windows: not valid UTF-8). Windows
// takes any bytes, as its own programs do.
std::optional<std::string> Utf8FromAnsiCodePage(std::string_view bytes);
// nullopt when the code page cannot hold a character of the text (Windows would write '?').
std::optional<std::string> AnsiCodePageFromUtf8(std::string_view utf8);

}  // namespace platform
