/*
 * Each member forwards to PackNozzleRows with its own layout, so the packers differ in nothing but
 * the pixels and rows taken. Lines are written from pOutput on, 664 bytes apart. Slots outside the
 * row range keep what the buffer held, so packers for disjoint rows can fill the same lines in
 * either order.
 */
#include "print/pack/nozzle_data_packer.h"
#include "print/pack/pack_family.h"
#include "print/pack/pack_nozzle_rows.h"

// 100 byte positions give 400 lines, 265,600 bytes at pOutput; words 0 to 2 and 163 to 165 of each
// line are not written.
void CNozzleDataPacker::PackAllColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                  const LineTable& table) const
{
    PackNozzleRows(kAllColumnsRows0To2557, pOutput, nHead, nByteCount, table);
}

// Row 1262 is pixel 1,311, the top field of word 81; the lower 15 fields of that word are kept.
void CNozzleDataPacker::PackAllColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                     const LineTable& table) const
{
    PackNozzleRows(kAllColumnsRows1262To2557, pOutput, nHead, nByteCount, table);
}

// Row 1279 is pixel 1,328, the lowest field of word 83; the rest of that word is kept.
void CNozzleDataPacker::PackAllColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                  const LineTable& table) const
{
    PackNozzleRows(kAllColumnsRows0To1279, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackAllColumnsRows96To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                   const LineTable& table) const
{
    PackNozzleRows(kAllColumnsRows96To2557, pOutput, nHead, nByteCount, table);
}

// Takes slots 1 to 96, which touch two blocks of 64 slots; both are merged under a mask.
void CNozzleDataPacker::PackAllColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                const LineTable& table) const
{
    PackNozzleRows(kAllColumnsRows0To95, pOutput, nHead, nByteCount, table);
}

// 100 byte positions give 200 lines here, half of what the All packers write.
void CNozzleDataPacker::PackEvenColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                   const LineTable& table) const
{
    PackNozzleRows(kEvenColumnsRows0To2557, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackEvenColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                      const LineTable& table) const
{
    PackNozzleRows(kEvenColumnsRows1262To2557, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackEvenColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                   const LineTable& table) const
{
    PackNozzleRows(kEvenColumnsRows0To1279, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackEvenColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                 const LineTable& table) const
{
    PackNozzleRows(kEvenColumnsRows0To95, pOutput, nHead, nByteCount, table);
}

// Writes the same line positions as the Even packer, so on one buffer the second call would
// replace the first one's pixels.
void CNozzleDataPacker::PackOddColumnsRows0To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                  const LineTable& table) const
{
    PackNozzleRows(kOddColumnsRows0To2557, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackOddColumnsRows1262To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                     const LineTable& table) const
{
    PackNozzleRows(kOddColumnsRows1262To2557, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackOddColumnsRows0To1279(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                  const LineTable& table) const
{
    PackNozzleRows(kOddColumnsRows0To1279, pOutput, nHead, nByteCount, table);
}

void CNozzleDataPacker::PackOddColumnsRows0To95(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                const LineTable& table) const
{
    PackNozzleRows(kOddColumnsRows0To95, pOutput, nHead, nByteCount, table);
}

// Together with PackOddColumnsRows0To95 on the same lines and byte count, this fills each nozzle
// row once.
void CNozzleDataPacker::PackOddColumnsRows96To2557(DWORD* pOutput, int nHead, DWORD nByteCount,
                                                   const LineTable& table) const
{
    PackNozzleRows(kOddColumnsRows96To2557, pOutput, nHead, nByteCount, table);
}
