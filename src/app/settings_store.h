#pragma once
// The typed readers and writers of the registry settings, with their limit rule.

#include "platform/registry.h"

// A missing value (or one of another type) takes the default; the result is clamped.
void ReadRegDword(HKEY hKey, const char* pszName, int* pDest, int nMin, int nMax, int nDefault);
// A missing value leaves the block all zero; a shorter one fills its own length.
void ReadRegBinary(HKEY hKey, const char* pszName, void* pDest, DWORD nSize);
void WriteRegDword(HKEY hKey, const char* pszName, int nValue);
void WriteRegBinary(HKEY hKey, const char* pszName, const void* pSource, DWORD nSize);
// The maximum is tested first; signed comparisons.
void ClampValue(int* pValue, int nMin, int nMax);

// "Printer Serial No": at most 64 UTF-16 code units in a 128-byte REG_SZ field.
constexpr DWORD kSerialNoFieldBytes = 128;
