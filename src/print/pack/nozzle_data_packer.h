#pragma once
// The packing and line-arrangement routines of the print road. The object has no state;
// its one instance g_nozzleDataPacker is shared by every pack and arrange task.

#include "print/pack/head_line.h"

class CNozzleDataPacker {
public:
    // Packers: the rows [first, last] of one head's band into head lines, all four pixels of
    // each byte (All: 4 lines per byte) or pixels 0 and 2 (Even) or 1 and 3 (Odd: 2 lines).
    void PackAllColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackAllColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackAllColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackAllColumnsRows96To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackAllColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackEvenColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackEvenColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackEvenColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackEvenColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackOddColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackOddColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackOddColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackOddColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;
    void PackOddColumnsRows96To2557(DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table) const;

    // ---- Line arrangers (band drivers and in-place builders) ----
    // (declared by the line arrangement code; keep this block for them)
    // ---- end of line arrangers ----
};

extern CNozzleDataPacker g_nozzleDataPacker;
