/*
 * Picks the line arranger for a resolution and pass mode, and runs it over one head's band, either
 * into a command record or as bare lines at a given place. Band buffers share one layout: a 4-byte
 * count, the arranger's nSpan lines of headroom, then the band. SetBandStarts writes that count
 * and points the packers behind the headroom, so it must run before packing; the arrange calls
 * later read the count back and find the band at the same offset.
 */
#include "print/engine/band_arrangers.h"

#include "print/pack/arrange_band.h"
#include "print/pack/arrange_line_kernel.h"

#include "platform/parallel.h"

namespace {

// [900 dpi across][interleave pass modes]
const BandArranger kBandArrangers[2][2] = {
    {{&CNozzleDataPacker::ArrangeBandY600, &CNozzleDataPacker::ArrangeBandY600Reversed, 396, &kDelayScaleY600},
     {&CNozzleDataPacker::ArrangeBandY300, &CNozzleDataPacker::ArrangeBandY300Reversed, 198, &kDelayScaleY300}},
    {{&CNozzleDataPacker::ArrangeBandY900, &CNozzleDataPacker::ArrangeBandY900Reversed, 594, &kDelayScaleY900},
     {&CNozzleDataPacker::ArrangeBandY450, &CNozzleDataPacker::ArrangeBandY450Reversed, 297, &kDelayScaleY450}},
};

} // namespace

const BandArranger& BandArrangerOf(int nResIndex, int nPassMode)
{
    // Index 7 in pass mode 2 gives [1][1], the 450 pair with 297 lines; pass modes 1 and 2 share
    // an entry.
    return kBandArrangers[nResIndex >= 6 ? 1 : 0][nPassMode == 0 ? 0 : 1];
}

void ArrangeHeadBand(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf,
                     CommandRecord* pArrOutBuf)
{
    const DWORD n = CommandRecordLength(pNotArrBuf);
    HeadLine* pIn
        = reinterpret_cast<HeadLine*>(pNotArrBuf + 4 + static_cast<std::size_t>(arranger.nSpan) * kHeadLineBytes);
    HeadLine* pOut = reinterpret_cast<HeadLine*>(pArrOutBuf + 4);
    // The mirror setting chooses the member, while bReversePass goes to it as an argument, so the
    // two combine freely.
    const BandArrangerMember member = bVertMirror ? arranger.reversed : arranger.plain;
    // The member returns the byte count it arranged, which becomes the record's length.
    SetCommandRecordLength(pArrOutBuf, (g_nozzleDataPacker.*member)(pOut, pIn, n, bReversePass));
}

DWORD ArrangeHeadBandTo(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf, BYTE* pOut)
{
    const DWORD n = CommandRecordLength(pNotArrBuf);
    HeadLine* pIn
        = reinterpret_cast<HeadLine*>(pNotArrBuf + 4 + static_cast<std::size_t>(arranger.nSpan) * kHeadLineBytes);
    // The walk of the members, with the slots without a nozzle cleared.
    return ArrangeBand(*arranger.pScale, bVertMirror ? ArrangeForm::Reversed : ArrangeForm::Plain,
                       reinterpret_cast<HeadLine*>(pOut), pIn, n, bReversePass, UnmappedSlots::Zeroed);
}

DWORD ArrangeHeadBandsOfBothTo(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf,
                               BYTE* pNotArrBuf2, BYTE* pOut)
{
    const std::size_t nHeadroom = 4 + static_cast<std::size_t>(arranger.nSpan) * kHeadLineBytes;
    // The count is read from the first buffer alone, so the second band must have the same one.
    return ArrangeBandOfBoth(*arranger.pScale, bVertMirror ? ArrangeForm::Reversed : ArrangeForm::Plain,
                             reinterpret_cast<HeadLine*>(pOut), reinterpret_cast<HeadLine*>(pNotArrBuf + nHeadroom),
                             reinterpret_cast<HeadLine*>(pNotArrBuf2 + nHeadroom), CommandRecordLength(pNotArrBuf),
                             bReversePass, UnmappedSlots::Zeroed);
}

namespace {

bool& BandsOfBothSetting()
{
    static bool bOn = true;
    return bOn;
}

} // namespace

void SetArrangeBandsOfBoth(bool bOn)
{
    BandsOfBothSetting() = bOn;
}

bool ArrangesBandsOfBoth()
{
    return BandsOfBothSetting() && CpuHasAvx2();
}

DWORD ArrangedBandBytes(const BandArranger& arranger, const BYTE* pNotArrBuf)
{
    // 100 lines at a span of 198 give 66,400 + 131,472 = 197,872 bytes.
    return CommandRecordLength(pNotArrBuf) + static_cast<DWORD>(arranger.nSpan) * kHeadLineBytes;
}

void ComposeBands(BYTE* const (&pNotArrBuf)[kHeadCount], int nHeads, const BandLayout& layout)
{
    concurrency::parallel_for(0, nHeads, [&](int h) { ComposeHeadBand(pNotArrBuf[h], layout); });
}

void SetBandStarts(BYTE* const (&pNotArrBuf)[kHeadCount], BYTE* (&pPackOut)[kHeadCount], int nBandLines, int nResIndex,
                   int nPassMode)
{
    // Must match the offset the arrange calls use: for a span of 396 it is 4 + 396 x 664 = 262,948
    // bytes.
    const std::size_t nHeadroom
        = 4 + static_cast<std::size_t>(BandArrangerOf(nResIndex, nPassMode).nSpan) * kHeadLineBytes;
    for (int h = 0; h < kHeadCount; ++h) {
        // A head without a buffer keeps its old pPackOut entry.
        if (!pNotArrBuf[h])
            continue;
        SetCommandRecordLength(pNotArrBuf[h], static_cast<DWORD>(nBandLines) * kHeadLineBytes);
        pPackOut[h] = pNotArrBuf[h] + nHeadroom;
    }
}
