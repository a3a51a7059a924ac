#pragma once
// RegisterBlock: the payload of one register write, zero-filled, with its fields stored
// little-endian; CGuiProtocol::WriteBlock sends it.

#include "platform/byte_order.h"
#include "platform/win_types.h"

constexpr int kMaxBlockLength = 32;

struct RegisterBlock {
    WORD wAddress = 0;
    int nLength = 0;
    BYTE abyData[kMaxBlockLength] = {};

    constexpr RegisterBlock() = default;
    constexpr RegisterBlock(WORD wAddr, int nLen) : wAddress(wAddr), nLength(nLen) {}

    // The low nWidth bytes of nValue (a byte field takes the low 8 bits, a 16-bit field the
    // low 16) at nOffset.
    constexpr RegisterBlock& Put(int nOffset, int nWidth, int nValue)
    {
        StoreLittleEndian(abyData + nOffset, static_cast<DWORD>(nValue), nWidth);
        return *this;
    }
    constexpr RegisterBlock& Put8(int nOffset, int nValue) { return Put(nOffset, 1, nValue); }
    constexpr RegisterBlock& Put16(int nOffset, int nValue) { return Put(nOffset, 2, nValue); }
    constexpr RegisterBlock& Put32(int nOffset, int nValue) { return Put(nOffset, 4, nValue); }
};
