#include "ComError.h"

#include <cstdio>

#include "WideText.h"

namespace {

std::string CodeText(HRESULT code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    return hex;
}

std::string SystemText(HRESULT code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return Utf8FromWide(text);
}

std::string TakeText(BSTR& text) {
    std::string narrow = text ? Utf8FromWide({text, SysStringLen(text)}) : std::string();
    SysFreeString(text);
    text = nullptr;
    return narrow;
}

}  // namespace

AutomationError ComError(HRESULT code, const std::string& context) {
    std::string message = context + ": " + CodeText(code);
    const std::string system = SystemText(code);
    if (!system.empty()) message += " " + system;
    return AutomationError(static_cast<std::int32_t>(code), message);
}

AutomationError InvokeError(HRESULT code, const std::string& member, EXCEPINFO& exception) {
    if (code != DISP_E_EXCEPTION) return ComError(code, member);
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    const std::string source = TakeText(exception.bstrSource);
    const std::string description = TakeText(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception.bstrHelpFile = nullptr;
    std::string message = member + ": " + CodeText(code);
    if (!source.empty()) message += " " + source + ":";
    if (!description.empty()) message += " " + description;
    return AutomationError(static_cast<std::int32_t>(code), message);
}
