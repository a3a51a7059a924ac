#pragma once
// The registry, as the console uses it: one key, HKEY_CURRENT_USER "Software\Korvel_PX_7362",
// kept in an INI file (~/.config/Korvel_PX_7362/registry.ini, or HELMO_REGISTRY). Values keep
// their type (REG_DWORD, REG_BINARY, REG_SZ) and their exact bytes; a value stored with
// another type reads as missing. Each close of a key written to replaces the file atomically.
// A missing file opens as ERROR_FILE_NOT_FOUND; a symbolic link, a folder or a file that cannot
// be read in its place is never opened, read or written through (ERROR_ACCESS_DENIED).

#include "platform/win_types.h"

#include <string>

struct RegistryKey;
using HKEY = RegistryKey*;
using REGSAM = DWORD;
using LSTATUS = LONG;

extern const HKEY HKEY_CURRENT_USER;

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// The one subkey the store holds.
constexpr const char* kHelmoRegistryKey = "Software\\Korvel_PX_7362";

LSTATUS RegCreateKeyEx(HKEY hKey, const char* pszSubKey, DWORD dwReserved, const char* pszClass, DWORD dwOptions,
                       REGSAM samDesired, void* pSecurity, HKEY* phkResult, DWORD* pdwDisposition);
LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD dwOptions, REGSAM samDesired, HKEY* phkResult);
// Copies at most *pcbData bytes; *pcbData becomes the stored size. A value larger than the
// buffer fills the buffer and gives ERROR_MORE_DATA; a missing one ERROR_FILE_NOT_FOUND.
// With pdwType null the stored type is not compared; otherwise it is reported.
LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD* pdwReserved, DWORD* pdwType, BYTE* pData,
                        DWORD* pcbData);
LSTATUS RegSetValueEx(HKEY hKey, const char* pszValueName, DWORD dwReserved, DWORD dwType, const BYTE* pData,
                      DWORD cbData);
LSTATUS RegDeleteValue(HKEY hKey, const char* pszValueName);
LSTATUS RegCloseKey(HKEY hKey);

namespace platform {
// The file behind HKEY_CURRENT_USER\Software\Korvel_PX_7362.
std::string RegistryFilePath();
// Typed reads that treat a value of another type as missing.
bool RegistryReadDword(HKEY hKey, const char* pszName, DWORD& value);
// Fills at most nSize bytes; returns the bytes filled, or -1 when missing or of another type.
int RegistryReadBinary(HKEY hKey, const char* pszName, void* pDest, DWORD nSize);
} // namespace platform
