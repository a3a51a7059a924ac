// Every packer against the field-by-field rule: seeded random rows, lines pre-filled with
// zeros and with ones (so every bit a packer must leave alone shows), guard zones around the
// lines, and a table in which only the packer's own head and rows can be read.

#include "pack_band.h"
#include "pack_reference.h"
#include "print/pack/pack_nozzle_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace {

class PackFastVsReference : public ::testing::TestWithParam<std::tuple<std::size_t, DWORD, BYTE>> {};

void ExpectSameLines(GuardedLines& lines, GuardedLines& expected)
{
    EXPECT_TRUE(lines.GuardsIntact());
    if (std::memcmp(lines.Bytes(), expected.Bytes(), lines.Size()) != 0) {
        std::size_t i = 0;
        while (lines.Bytes()[i] == expected.Bytes()[i])
            ++i;
        ADD_FAILURE() << "first difference at output byte " << i << " (line " << i / kHeadLineBytes << ", byte "
                      << i % kHeadLineBytes << "): " << int(lines.Bytes()[i]) << " instead of "
                      << int(expected.Bytes()[i]);
    }
}

// The member runs on the processor's best instruction set; the SSE2 form, which every x86-64
// processor would run, is held against the rule as well.
TEST_P(PackFastVsReference, SameBytes)
{
    const auto [nPacker, nByteCount, byFill] = GetParam();
    const ReferencePacker& packer = kReferencePackers[nPacker];
    const int nHead = static_cast<int>(nPacker % kHeadCount);
    const std::size_t nLines = std::size_t(nByteCount) * packer.nPixels;

    PackBand band({nHead}, packer.nFirstRow, packer.nLastRow, nByteCount);
    band.FillRandom(0x5EED0000u + static_cast<std::uint32_t>(nPacker * 131 + nByteCount));
    GuardedLines expected(nLines, byFill);
    ReferencePack(packer, expected.Lines(), nHead, nByteCount, band.Table());

    {
        SCOPED_TRACE("member");
        GuardedLines lines(nLines, byFill);
        (g_nozzleDataPacker.*packer.member)(lines.Lines(), nHead, nByteCount, band.Table());
        ExpectSameLines(lines, expected);
    }
    if (PackKernelSupported(PackKernel::Avx2)) {
        SCOPED_TRACE("SSE2");
        GuardedLines lines(nLines, byFill);
        PackNozzleRows(PackKernel::Sse2, LayoutOf(packer), lines.Lines(), nHead, nByteCount, band.Table());
        ExpectSameLines(lines, expected);
    }
}

std::string CaseName(const ::testing::TestParamInfo<PackFastVsReference::ParamType>& info)
{
    const auto [nPacker, nByteCount, byFill] = info.param;
    return std::string(kReferencePackers[nPacker].pszName) + "_n" + std::to_string(nByteCount)
           + (byFill ? "_ones" : "_zeros");
}

// 37 and 11,000 end in fewer than 16 byte positions (11,000 after a short last tile and a
// single 16-byte step), 64 on whole vectors.
INSTANTIATE_TEST_SUITE_P(AllPackers, PackFastVsReference,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kReferencePackers.size()),
                                            ::testing::Values<DWORD>(0, 1, 2, 37, 64, 11000),
                                            ::testing::Values<BYTE>(0x00, 0xFF)),
                         CaseName);

} // namespace
