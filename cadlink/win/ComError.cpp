/*
 * Turns the result code of a failed COM call into an AutomationError with a readable UTF-8
 * message. Most codes go through ComError, which adds the system's text for the code. InvokeError
 * handles DISP_E_EXCEPTION itself, because there the server's own texts say more.
 */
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
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast; LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as
    // no arguments are passed. For an unknown code buffer stays null and length 0, which gives an
    // empty text.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return Utf8FromWide(text);
}

std::string TakeText(BSTR& text) {
    // A BSTR carries its length, so the text is not cut at an embedded null; a null BSTR counts as
    // empty.
    std::string narrow = text ? Utf8FromWide({text, SysStringLen(text)}) : std::string();
    SysFreeString(text);
    text = nullptr;
    return narrow;
}

// A CAD that has died answers with RPC's own codes; for its callers that is one thing, the
// link gone. The message keeps the code that COM gave.
std::int32_t LinkCode(HRESULT code) {
    // HRESULT is signed and these codes have the top bit set, so the cast lets them match the
    // labels.
    switch (static_cast<std::uint32_t>(code)) {
    case 0x800706BAu:  // RPC_S_SERVER_UNAVAILABLE
    case 0x800706BEu:  // RPC_S_CALL_FAILED: it died while it served the call
    case 0x80010007u:  // RPC_E_SERVER_DIED
    case 0x80010012u:  // RPC_E_SERVER_DIED_DNE
        return automation_code::kDisconnected;
    default: return static_cast<std::int32_t>(code);
    }
}

}  // namespace

AutomationError ComError(HRESULT code, const std::string& context) {
    std::string message = context + ": " + CodeText(code);
    const std::string system = SystemText(code);
    if (!system.empty()) message += " " + system;
    return AutomationError(LinkCode(code), message);
}

AutomationError InvokeError(HRESULT code, const std::string& member, EXCEPINFO& exception) {
    if (code != DISP_E_EXCEPTION) return ComError(code, member);
    // A server may put off filling in its texts until asked, so this must come before they are
    // taken.
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    const std::string source = TakeText(exception.bstrSource);
    const std::string description = TakeText(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception.bstrHelpFile = nullptr;
    // Gives, for example, "GetPoint: 0x80020009 Source: description"; an empty source or
    // description is left out.
    std::string message = member + ": " + CodeText(code);
    if (!source.empty()) message += " " + source + ":";
    if (!description.empty()) message += " " + description;
    return AutomationError(static_cast<std::int32_t>(code), message);
}
