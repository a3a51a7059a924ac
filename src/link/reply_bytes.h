#pragma once
// Little-endian fields of reply data, by byte position.

#include "platform/byte_order.h"

inline WORD ReplyU16(const BYTE* p, int i)
{
    return LoadLE16(p + i);
}

inline DWORD ReplyU32(const BYTE* p, int i)
{
    return LoadLE32(p + i);
}

inline ULONGLONG ReplyU64(const BYTE* p, int i)
{
    return LoadLE64(p + i);
}
