// The placements the packing rule works out by hand: one non-zero pixel byte in zero rows and
// zero lines, and where its pixels land.

#include "pack_band.h"
#include "pack_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct WorkedExample {
    const char* pszPacker;
    DWORD nByteCount;
    int nRow;
    DWORD nPos; // byte position in the row, 4 or more
    BYTE byValue;
    std::vector<std::pair<std::size_t, BYTE>> expected; // every non-zero output byte
};

// clang-format off
const std::vector<WorkedExample> kExamples = {
    // Pixel 3 of byte position 5 of row 2,557: line 7, word 162, field 14.
    {"PackAllColumnsRows0To2557", 2, 2557, 5, 0x01, {{5299, 0x10}}},
    // Pixel 2 of byte position 4 of row 15: line 2, body slot 16 = word 4, field 0.
    {"PackAllColumnsRows0To2557", 1, 15, 4, 0x04, {{1344, 0x01}}},
    // 0xE4 in row 0: values 3, 2, 1, 0 in body slot 1 (bits 2-3 of byte 12) of lines 0 to 3.
    {"PackAllColumnsRows0To2557", 1, 0, 4, 0xE4, {{12, 0x0C}, {664 + 12, 0x08}, {1328 + 12, 0x04}}},
    {"PackEvenColumnsRows0To2557", 1, 0, 4, 0xE4, {{12, 0x0C}, {664 + 12, 0x04}}},
    {"PackOddColumnsRows0To2557", 1, 0, 4, 0xE4, {{12, 0x08}}},
    // Row 500: bits 11-10 of the word at byte 136, in lines 4d to 4d + 3 for d = 1.
    {"PackAllColumnsRows96To2557", 2, 500, 5, 0xE4,
     {{4 * 664 + 137, 0x0C}, {5 * 664 + 137, 0x08}, {6 * 664 + 137, 0x04}}},
    // Row 1,262 is the top field of word 81; row 1,279 the bottom field of word 83.
    {"PackAllColumnsRows1262To2557", 1, 1262, 4, 0xC0, {{327, 0xC0}}},
    {"PackAllColumnsRows0To1279", 1, 1279, 4, 0xC0, {{332, 0x03}}},
    {"PackEvenColumnsRows1262To2557", 1, 1262, 4, 0x80, {{327, 0x80}}},
    {"PackEvenColumnsRows0To1279", 1, 1278, 4, 0x0C, {{664 + 331, 0xC0}}},
    // Row 95 is field 0 of word 9, row 110 its field 15, row 111 field 0 of word 10.
    {"PackAllColumnsRows0To95", 1, 95, 4, 0x40, {{36, 0x01}}},
    {"PackEvenColumnsRows0To95", 1, 95, 4, 0x08, {{664 + 36, 0x02}}},
    {"PackOddColumnsRows0To95", 1, 95, 4, 0x03, {{664 + 36, 0x03}}},
    {"PackOddColumnsRows96To2557", 1, 110, 4, 0x12, {{39, 0x40}, {664 + 39, 0x80}}},
    {"PackOddColumnsRows96To2557", 1, 111, 4, 0x30, {{40, 0x03}}},
    // 0xCC holds only even pixels, 0x33 only odd ones.
    {"PackOddColumnsRows1262To2557", 1, 2000, 4, 0xCC, {}},
    {"PackOddColumnsRows0To1279", 1, 14, 4, 0x33, {{15, 0xC0}, {664 + 15, 0xC0}}},
    {"PackEvenColumnsRows0To2557", 1, 14, 4, 0x33, {}},
};
// clang-format on

TEST(PackWorkedExamples, OnlyTheExpectedBytesAreSet)
{
    for (const WorkedExample& example : kExamples) {
        SCOPED_TRACE(std::string(example.pszPacker) + " row " + std::to_string(example.nRow));
        const ReferencePacker& packer = ReferencePackerNamed(example.pszPacker);
        const int nHead = 3;
        PackBand band({nHead}, packer.nFirstRow, packer.nLastRow, example.nByteCount);
        band.At(nHead, example.nRow, example.nPos) = example.byValue;
        GuardedLines lines(std::size_t(example.nByteCount) * packer.nPixels, 0x00);

        (g_nozzleDataPacker.*packer.member)(lines.Lines(), nHead, example.nByteCount, band.Table());

        std::vector<std::pair<std::size_t, BYTE>> nonZero;
        for (std::size_t i = 0; i < lines.Size(); ++i)
            if (lines.Bytes()[i] != 0)
                nonZero.emplace_back(i, lines.Bytes()[i]);
        EXPECT_EQ(nonZero, example.expected);
        EXPECT_TRUE(lines.GuardsIntact());
    }
}

// Zero rows into lines of ones: the 98 pixels outside the head keep their ones, every nozzle
// pixel becomes 0.
TEST(PackWorkedExamples, PixelsOutsideTheHeadKeepTheirContent)
{
    const ReferencePacker& packer = ReferencePackerNamed("PackAllColumnsRows0To2557");
    PackBand band({0}, 0, kNozzleRows - 1, 3);
    GuardedLines lines(12, 0xFF);

    (g_nozzleDataPacker.*packer.member)(lines.Lines(), 0, 3, band.Table());

    for (std::size_t n = 0; n < 12; ++n) {
        const DWORD* pWord = lines.Lines() + n * kHeadLineWords;
        for (int p = 0; p < kHeadLinePixels; ++p) {
            const DWORD v = (pWord[p / 16] >> (2 * (p % 16))) & 3;
            const bool bNozzle = p >= kFirstNozzlePixel && p < kFirstNozzlePixel + kNozzleRows;
            ASSERT_EQ(v, bNozzle ? 0u : 3u) << "line " << n << " pixel " << p;
        }
    }
    EXPECT_TRUE(lines.GuardsIntact());
}

} // namespace
