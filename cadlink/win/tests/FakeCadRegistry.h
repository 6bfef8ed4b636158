#pragma once
// The class registration of the fake CAD, for the tests' own ProgIDs only. Wine builds
// HKEY_CLASSES_ROOT from HKLM\Software\Classes, so that is where it goes.
#include <string>

bool RegisterFakeCadClass(const std::wstring& progId, const std::wstring& classId);
void UnregisterFakeCadClass(const std::wstring& progId);
