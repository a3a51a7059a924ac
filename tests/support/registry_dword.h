#pragma once
// A 32-bit value stored under the console's registry key, as the console stores its settings.

#include "platform/registry.h"

#include <gtest/gtest.h>

namespace helmo_test {

inline void StoreRegistryDword(const char* pszName, int nValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
        ERROR_SUCCESS);
    const auto v = static_cast<DWORD>(nValue);
    const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    RegSetValueEx(hKey, pszName, 0, REG_DWORD, bytes, 4);
    RegCloseKey(hKey);
}

} // namespace helmo_test
