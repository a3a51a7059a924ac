#pragma once
// The packing rule written out field by field, as the oracle for the packers (tests and the
// benchmark's reference form), and the family of packers as the rule describes it.

#include "print/pack/nozzle_data_packer.h"
#include "print/pack/pack_layout.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

using PackerMember = void (CNozzleDataPacker::*)(DWORD*, int, DWORD, const LineTable&) const;

struct ReferencePacker {
    const char* pszName;
    PackerMember member;
    int nPixels;
    std::array<int, 4> pixels;
    int nFirstRow;
    int nLastRow;
};

inline const std::array<ReferencePacker, 14> kReferencePackers = {{
    {"PackAllColumnsRows0To2557", &CNozzleDataPacker::PackAllColumnsRows0To2557, 4, {0, 1, 2, 3}, 0, 2557},
    {"PackAllColumnsRows1262To2557", &CNozzleDataPacker::PackAllColumnsRows1262To2557, 4, {0, 1, 2, 3}, 1262, 2557},
    {"PackAllColumnsRows0To1279", &CNozzleDataPacker::PackAllColumnsRows0To1279, 4, {0, 1, 2, 3}, 0, 1279},
    {"PackAllColumnsRows96To2557", &CNozzleDataPacker::PackAllColumnsRows96To2557, 4, {0, 1, 2, 3}, 96, 2557},
    {"PackAllColumnsRows0To95", &CNozzleDataPacker::PackAllColumnsRows0To95, 4, {0, 1, 2, 3}, 0, 95},
    {"PackEvenColumnsRows0To2557", &CNozzleDataPacker::PackEvenColumnsRows0To2557, 2, {0, 2}, 0, 2557},
    {"PackEvenColumnsRows1262To2557", &CNozzleDataPacker::PackEvenColumnsRows1262To2557, 2, {0, 2}, 1262, 2557},
    {"PackEvenColumnsRows0To1279", &CNozzleDataPacker::PackEvenColumnsRows0To1279, 2, {0, 2}, 0, 1279},
    {"PackEvenColumnsRows0To95", &CNozzleDataPacker::PackEvenColumnsRows0To95, 2, {0, 2}, 0, 95},
    {"PackOddColumnsRows0To2557", &CNozzleDataPacker::PackOddColumnsRows0To2557, 2, {1, 3}, 0, 2557},
    {"PackOddColumnsRows1262To2557", &CNozzleDataPacker::PackOddColumnsRows1262To2557, 2, {1, 3}, 1262, 2557},
    {"PackOddColumnsRows0To1279", &CNozzleDataPacker::PackOddColumnsRows0To1279, 2, {1, 3}, 0, 1279},
    {"PackOddColumnsRows0To95", &CNozzleDataPacker::PackOddColumnsRows0To95, 2, {1, 3}, 0, 95},
    {"PackOddColumnsRows96To2557", &CNozzleDataPacker::PackOddColumnsRows96To2557, 2, {1, 3}, 96, 2557},
}};

inline const ReferencePacker& ReferencePackerNamed(std::string_view name)
{
    for (const ReferencePacker& packer : kReferencePackers)
        if (name == packer.pszName)
            return packer;
    throw std::invalid_argument(std::string(name));
}

// The same packer for the routine that takes its rows and pixels as arguments.
inline PackerLayout LayoutOf(const ReferencePacker& packer)
{
    const PackPixels pixels = packer.nPixels == 4     ? PackPixels::All
                              : packer.pixels[0] == 0 ? PackPixels::Even
                                                      : PackPixels::Odd;
    return {pixels, packer.nFirstRow, packer.nLastRow};
}

// One read-modify-write of one word per row and pixel, byte positions 4 to byte count + 3.
// Left out of AddressSanitizer's checks: it is the oracle, and the packers are what is checked.
__attribute__((no_sanitize("address", "undefined"))) inline void
ReferencePack(const ReferencePacker& packer, DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table)
{
    const DWORD nBound = nByteCount + 4;
    DWORD* pLine = pOutput;
    for (DWORD i = 4; i < nBound; ++i) {
        for (int n = 0; n < packer.nPixels; ++n) {
            const int nShift = 6 - 2 * packer.pixels[n];
            for (int r = packer.nFirstRow; r <= packer.nLastRow; ++r) {
                const DWORD v = (table[nHead][r][0][i] >> nShift) & 3;
                const int nWord = 3 + (r + 1) / 16;
                const int nField = 2 * ((r + 1) % 16);
                pLine[nWord] = (pLine[nWord] & ~(3u << nField)) | (v << nField);
            }
            pLine += kHeadLineWords;
        }
    }
}
