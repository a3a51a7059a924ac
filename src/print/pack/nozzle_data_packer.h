#pragma once
// The packing and line-arrangement routines of the print road. The object has no state;
// its one instance g_nozzleDataPacker is shared by every pack and arrange task.

#include "print/pack/head_line.h"

class CNozzleDataPacker {
public:
    CNozzleDataPacker() = default;
    ~CNozzleDataPacker() = default;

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
    // Drivers: re-time the byteCount / 664 packed lines of one head's band at in through the
    // nozzle delays and write n + span arranged lines at out; the result is byteCount +
    // span x 664. Span: Y300 198, Y450 297, Y600 396, Y900 594 lines. The buffer must hold
    // span lines before in, zero for the walks that read them (the plain drivers with bDir
    // false, the Reversed ones with bDir true), and n + span lines from in (n + 2 span for the
    // other walks), which the drivers clear around the band. A Reversed driver arranges the
    // band as the plain one would with its lines in the opposite order ("Vert.Mirror").
    DWORD ArrangeBandY600(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY600Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY300(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY300Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    // 900 dpi across: the 300-dpi delays x3 (pass mode 0) and x1.5 rounded down (pass modes 1, 2).
    DWORD ArrangeBandY900(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY900Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY450(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;
    DWORD ArrangeBandY450Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const;

    // Builders: one arranged line from the lines around curLine, read in place. Slot o takes
    // the line D(o) before curLine (dir 0) or span - D(o) after it (dir not 0); the Reversed
    // builders read the other side. Only the 2,558 mapped slots of outLine are written.
    void ArrangeBandLineY600(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY600Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY300(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY300Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY900(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY900Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY450(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    void ArrangeBandLineY450Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const;
    // ---- end of line arrangers ----
};

extern CNozzleDataPacker g_nozzleDataPacker;
