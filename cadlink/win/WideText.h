#pragma once
// UTF-8 (our texts) to and from UTF-16 (Windows' texts).
#include <string>
#include <string_view>

// Throws AutomationError (type mismatch) for text that is not valid UTF-8: a command sent to
// the CAD must arrive as written or not at all.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
