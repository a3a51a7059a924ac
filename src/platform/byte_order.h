#pragma once
// Little-endian fields of byte buffers: the register frames and blocks, the records, the
// registry blocks and the UTF-16 fields hold every multi-byte value least significant byte
// first, whatever the host's own order.

#include "platform/win_types.h"

// The low nBytes bytes of v at p, least significant first (a signed value in two's complement).
constexpr void StoreLittleEndian(BYTE* p, ULONGLONG v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

// nBytes bytes at p, least significant first, as an unsigned value.
constexpr ULONGLONG LoadLittleEndian(const BYTE* p, int nBytes)
{
    ULONGLONG v = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// clang-format off
constexpr void StoreLE16(BYTE* p, WORD v) { StoreLittleEndian(p, v, 2); }
constexpr void StoreLE32(BYTE* p, DWORD v) { StoreLittleEndian(p, v, 4); }
constexpr void StoreLE64(BYTE* p, ULONGLONG v) { StoreLittleEndian(p, v, 8); }
constexpr WORD LoadLE16(const BYTE* p) { return static_cast<WORD>(LoadLittleEndian(p, 2)); }
constexpr DWORD LoadLE32(const BYTE* p) { return static_cast<DWORD>(LoadLittleEndian(p, 4)); }
constexpr ULONGLONG LoadLE64(const BYTE* p) { return LoadLittleEndian(p, 8); }
// clang-format on
