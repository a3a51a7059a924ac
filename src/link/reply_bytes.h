#pragma once
// Little-endian fields of reply data, by byte position.

#include "platform/win_types.h"

inline WORD ReplyU16(const BYTE* p, int i)
{
    return static_cast<WORD>(p[i] | (p[i + 1] << 8));
}

inline DWORD ReplyU32(const BYTE* p, int i)
{
    return static_cast<DWORD>(p[i]) | (static_cast<DWORD>(p[i + 1]) << 8) | (static_cast<DWORD>(p[i + 2]) << 16) |
           (static_cast<DWORD>(p[i + 3]) << 24);
}

inline ULONGLONG ReplyU64(const BYTE* p, int i)
{
    return static_cast<ULONGLONG>(ReplyU32(p, i)) | (static_cast<ULONGLONG>(ReplyU32(p, i + 4)) << 32);
}
