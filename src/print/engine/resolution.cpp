/*
 * Turns a job file's resolution code into an index of the dpi table, and finds a feed dpi's place
 * among six. An index is 0 or 6, for 600 or 900 dpi across, plus that place: 900 X 600 is 6 + 1 =
 * 7.
 */
#include "print/engine/resolution.h"

const Resolution kResolutions[kResolutionCount] = {
    {600, 300, "600 X 300"},   {600, 600, "600 X 600"},   {600, 900, "600 X 900"},   {600, 1200, "600 X 1200"},
    {600, 1800, "600 X 1800"}, {600, 2400, "600 X 2400"}, {900, 300, "900 X 300"},   {900, 600, "900 X 600"},
    {900, 900, "900 X 900"},   {900, 1200, "900 X 1200"}, {900, 1800, "900 X 1800"}, {900, 2400, "900 X 2400"},
};

namespace {
// Resolution code -> ResolutionIndex.
constexpr int kIndexOfCode[kResolutionCount] = {1, 3, 4, 5, 0, 2, 6, 7, 8, 9, 10, 11};
constexpr int kDpiAlongOrder[6] = {300, 600, 900, 1200, 1800, 2400};
} // namespace

int ResolutionIndexOfCode(int nResolutionCode)
{
    if (nResolutionCode < 0 || nResolutionCode >= kResolutionCount)
        return -1;
    // Codes 0 to 5 are reordered, 6 to 11 pass unchanged: code 4 gives index 0, 600 X 300.
    return kIndexOfCode[nResolutionCode];
}

int DpiAlongColumn(int nDpiAlong)
{
    for (int i = 0; i < 6; ++i)
        if (kDpiAlongOrder[i] == nDpiAlong)
            return i;
    return -1;
}

void SetResolutionDpi(int nResIndex, int& nDpiX, int& nDpiY)
{
    if (nResIndex < 0 || nResIndex >= kResolutionCount)
        return;
    nDpiX = kResolutions[nResIndex].nDpiAcross;
    nDpiY = kResolutions[nResIndex].nDpiAlong;
}
