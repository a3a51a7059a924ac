/*
 * Keeps the latest status flags and ink block in the machine status and asks the host to redraw
 * only on a difference. Both functions store first, so the host's redraw finds the new values.
 */
#include "link/status_values.h"

#include <algorithm>
#include <cstring>
#include <iterator>

void StoreStatusFlags(CMachineStatus& status, CGuiLinkHost& host, DWORD dwFlags)
{
    status.m_dwStatusFlags = dwFlags;
    if (status.m_dwStatusFlags != status.m_dwStatusFlagsPrev) {
        status.m_dwStatusFlagsPrev = status.m_dwStatusFlags;
        host.UpdateStatusIcons();
    }
}

void StoreInkBlock(CMachineStatus& status, CGuiLinkHost& host, const BYTE* pBlock)
{
    std::memcpy(status.m_InkBlock, pBlock, sizeof status.m_InkBlock);
    // Only these model indexes show main-tank gauges.
    static constexpr int kGaugeModels[] = {0, 8, 10, 11};
    if (std::find(std::begin(kGaugeModels), std::end(kGaugeModels), host.GetModelType()) == std::end(kGaugeModels))
        return;
    // m_InkBlockShown is not updated here, so a lasting difference asks for a redraw at each call.
    if (std::memcmp(status.m_InkBlock, status.m_InkBlockShown, sizeof status.m_InkBlock) != 0)
        host.UpdateInkLevelIndicators();
}
