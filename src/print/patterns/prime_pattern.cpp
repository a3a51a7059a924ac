// The prime pattern: per head a ladder of every tenth nozzle, three sparse drop-level bands and
// a solid band; the model, serial, date and time beside them on head 4.

#include "print/patterns/calib_pattern_job.h"

#include "print/patterns/pattern_font.h"
#include "platform/ctime.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kPrimeLines = 12060;
constexpr DWORD kLadderStart = 1350;
constexpr DWORD kLadderPitch = 960; // lines between two heads' ladders
constexpr DWORD kBlockLines = 80;
constexpr int kRungBlocks = 10;
constexpr DWORD kBandStart = 9030;
constexpr DWORD kBandPitch = 360; // lines between two heads' bands
constexpr DWORD kBandLevelPitch = 120;
constexpr DWORD kSolidBandLine = 11910;
constexpr int kLabelHead = 4;

} // namespace

bool CCalibPatternJob::BuildPrimePattern()
{
    if (!BeginPatternJob({kPrimeLines * kHeadLineBytes, 1, 600, 522, 1}))
        return false;
    DrawNozzleLadder(DropSize());
    DrawDropSizeBands();
    DrawPrimeLabels(0);
    FillLevelLines(kSolidBandLine * kHeadLineBytes, 3);
    ConvertAndWriteHeads(true, PatternArrangeMap::Y600, {0});
    return FinishPatternJob(true);
}

void CCalibPatternJob::DrawNozzleLadder(BYTE level)
{
    // Each line is built once and copied whole into every place it goes.
    BYTE full[kHeadLineBytes];
    std::memset(full, SpreadLevel(level), sizeof full);
    ApplyNozzleMask(full);
    BYTE rung[kRungBlocks][kHeadLineBytes] = {};
    for (int e = 1; e <= kRungBlocks; ++e) {
        for (int n = e - 1; n < kNozzleRows; n += 10)
            SetLineNozzle(rung[e - 1], n, level);
    }
    for (int h = 0; h < kHeadCount; ++h) {
        const CPatternRaster raster = Raster(h);
        const DWORD s = kLadderStart + kLadderPitch * h;
        for (DWORD k = 0; k < kBlockLines; k += 2)
            raster.CopyLine(s + k, full);
        for (int e = 1; e <= kRungBlocks; ++e) {
            const DWORD b = s + kBlockLines * e;
            for (DWORD k = 0; k < kBlockLines; k += 2)
                raster.CopyLine(b + k, rung[e - 1]);
            raster.CopyLine(b, full);
        }
    }
}

void CCalibPatternJob::DrawDropSizeBands()
{
    for (int k = 0; k < 3; ++k) {
        // The value itself in every byte: only the first pixel of each byte, every fourth nozzle.
        BYTE band[kHeadLineBytes];
        std::memset(band, k + 1, sizeof band);
        ApplyNozzleMask(band);
        for (int h = 0; h < kHeadCount; ++h) {
            const DWORD b = kBandStart + kBandPitch * h + kBandLevelPitch * k;
            for (DWORD i = 0; i < kBlockLines; i += 4)
                Raster(h).CopyLine(b + i, band);
        }
    }
}

void CCalibPatternJob::DrawPrimeLabels(DWORD byteOffset)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    auto digit = [](int value, int place) { return static_cast<char>('0' + (value / place) % 10); };
    const CPatternRaster raster = Raster(kLabelHead);
    // Every text starts on the same line, at its own byte column.
    auto draw = [&](const char* pszText, DWORD nByte) {
        const DWORD nAt = byteOffset + nByte;
        DrawText(pszText, raster, nAt / kHeadLineBytes, nAt % kHeadLineBytes);
    };
    char text[1024] = {};
    draw(" M O D E L : P X - 7 3 6 2 ", 12);

    const char* s = m_szPrinterSerial;
    std::snprintf(text, sizeof text, " - S N : %c %c %c %c %c %c %c %c %c %c %c %c %c %c -", s[0], s[1], s[2], s[3],
                  s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13]);
    // A short serial's first NUL ends the text there.
    draw(text, 56);

    std::memset(text, 0, sizeof text);
    std::snprintf(text, sizeof text, " [ D A T E : %c %c - %c %c - %c %c %c %c ]", digit(st.wDay, 10),
                  digit(st.wDay, 1), digit(st.wMonth, 10), digit(st.wMonth, 1), digit(st.wYear, 1000),
                  digit(st.wYear, 100), digit(st.wYear, 10), digit(st.wYear, 1));
    draw(text, 100);

    std::memset(text, 0, sizeof text);
    std::snprintf(text, sizeof text, " [ T I M E : %c %c : %c %c : %c %c ]", digit(st.wHour, 10), digit(st.wHour, 1),
                  digit(st.wMinute, 10), digit(st.wMinute, 1), digit(st.wSecond, 10), digit(st.wSecond, 1));
    draw(text, 144);
}
