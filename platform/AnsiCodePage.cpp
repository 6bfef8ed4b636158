/*
 * Converts text between UTF-8 and the Windows ANSI code page, going through UTF-16 in both
 * directions. Each Windows conversion calls the system twice, first to measure and then to fill a
 * buffer of that size. Off Windows no conversion takes place: input is checked for valid UTF-8 on
 * the way in and copied unchanged on the way out.
 */
#include "platform/AnsiCodePage.h"

#include "text/Utf16.h"
#include "text/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32

std::optional<std::string> Utf8FromAnsiCodePage(std::string_view bytes) {
    if (bytes.empty()) {
        return std::string();
    }
    const int length = static_cast<int>(bytes.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(wideLength), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(wide.data()), wideLength);
    return text::Utf8FromUtf16(wide);
}

std::optional<std::string> AnsiCodePageFromUtf8(std::string_view utf8) {
    // WideCharToMultiByte rejects both the no-best-fit flag and the used-default pointer when the
    // code page is UTF-8, so that case must return before the call. Empty text would yield length
    // 0, which is read as failure below.
    if (utf8.empty() || GetACP() == CP_UTF8) {
        return std::string(utf8);
    }
    const std::u16string units = text::Utf16FromUtf8(utf8);
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int wideLength = static_cast<int>(units.size());
    BOOL usedDefault = FALSE;
    // Without the no-best-fit flag Windows may substitute a similar character and leave
    // usedDefault unset, so the loss would go unnoticed.
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, wideLength, nullptr, 0, nullptr, &usedDefault);
    if (length == 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

#else

std::optional<std::string> Utf8FromAnsiCodePage(std::string_view bytes) {
    if (!text::IsValidUtf8(bytes)) {
        return std::nullopt;
    }
    return std::string(bytes);
}

std::optional<std::string> AnsiCodePageFromUtf8(std::string_view utf8) { return std::string(utf8); }

#endif

}  // namespace platform
