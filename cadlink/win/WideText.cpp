/*
 * Converts between UTF-8 and UTF-16 by way of char16_t strings; units are copied one by one
 * because wchar_t is a distinct type, though of equal size.
 */
#include "WideText.h"

#include "cadlink/Automation.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WideFromUtf8(std::string_view text) {
    if (!text::IsValidUtf8(text)) throw AutomationError(automation_code::kTypeMismatch, AutomationFailure::TextNotUtf8);
    const std::u16string units = text::Utf16FromUtf8(text);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8FromWide(std::wstring_view text) {
    return text::Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
