/*
 * Writes and removes the registry entry that leads from a ProgID to its class id, which is what a
 * client's lookup by ProgID reads.
 */
#include "FakeCadRegistry.h"

#include <windows.h>

namespace {
const wchar_t kClasses[] = L"Software\\Classes";
}

bool RegisterFakeCadClass(const std::wstring& progId, const std::wstring& classId) {
    const std::wstring path = std::wstring(kClasses) + L"\\" + progId + L"\\CLSID";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the closing NUL: a class id of 38 characters takes 78.
    const auto bytes = static_cast<DWORD>((classId.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(classId.c_str()), bytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void UnregisterFakeCadClass(const std::wstring& progId) {
    HKEY classes = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClasses, 0, KEY_ALL_ACCESS, &classes) != ERROR_SUCCESS) return;
    // Takes the ProgID's key together with the CLSID key beneath it.
    RegDeleteTreeW(classes, progId.c_str());
    RegCloseKey(classes);
}
