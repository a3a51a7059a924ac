/*
 * Fills a table of head records with made-up values: slot 0 is set by hand and each later slot is
 * derived from the one before, so the slots must be filled in ascending order.
 */
#include "link/head_info_record.h"

namespace {
constexpr ULONGLONG kDriveNoStep = 123456789;
} // namespace

void FillSampleHeadInfo(HeadInfoRecord (&aSlots)[kHeadInfoSlots])
{
    HeadInfoRecord& first = aSlots[0];
    for (int i = 0; i < 8; ++i)
        first.szSerialNo[i] = static_cast<char>('1' + i);
    first.chAdjVolt = static_cast<std::int8_t>(0x81);
    first.byStopFunc = 1;
    const std::int8_t achDelaySel[4] = {7, 3, 6, 2};
    for (int i = 0; i < 4; ++i) {
        first.achDelaySel[i] = achDelaySel[i];
        first.abyUnitVolt[i] = static_cast<BYTE>(10 + i);
    }
    first.ullDriveNo = ~ULONGLONG{0};
    for (int k = 1; k < kHeadInfoSlots; ++k) {
        HeadInfoRecord r = aSlots[k - 1];
        // This steps the character code, with no carry: '8' in slot 0 becomes '9', then ':'.
        ++r.szSerialNo[7];
        ++r.chAdjVolt;
        r.byStopFunc ^= 1;
        r.ullDriveNo -= kDriveNoStep;
        for (BYTE& byVolt : r.abyUnitVolt)
            ++byVolt;
        aSlots[k] = r;
    }
}
