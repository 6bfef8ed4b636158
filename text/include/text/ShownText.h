#pragma once
// Text from a file or a command line, quoted back in a message: binary garbage would put raw
// control bytes into a message box or onto a terminal, and one huge word would fill it.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Enough for a long path through Japanese folder names; far below what floods a terminal.
inline constexpr std::size_t kShownTextLimit = 1024;

// Control characters become \xNN of their code point (a C1 control such as U+0081 comes from a
// code page byte 0x81), bytes that are no UTF-8 become \xNN of the byte; the rest, Japanese
// included, stays as it is.
std::string EscapeUnprintable(std::string_view text);

// UTF-8 cut at some length loses the character that the cut runs through, rather than showing
// its first bytes as strays.
std::string_view WithoutCutCharacter(std::string_view cut);

// The first limit bytes of the text (then "…"), escaped.
std::string ShownText(std::string_view text, std::size_t limit = kShownTextLimit);

// ShownText in double quotes.
std::string QuotedText(std::string_view text);

}  // namespace text
