/*
 * Matches the start of a received block against a small table, runs the matching notice's action
 * and returns its row.
 */
#include "link/pci_notices.h"

#include "link/gui_link_host.h"

#include <cstring>

namespace {

constexpr int kNoticeLen = 4;

const PciNotice kNotices[] = {
    {{'N', 'E', 'X', 'T'}, [] { g_pLinkHost->SetNextAllowed(); }, nullptr},
    {{'B', 'E', 'F', 'D'}, [] { g_pLinkHost->SetResendRequest(); }, "PCI : Data Send Retry.\n"},
};

} // namespace

const PciNotice* TakePciNotice(const BYTE* pBlock, int nBytes)
{
    // Keeps memcmp from reading past a short block; achText has no terminating zero.
    if (nBytes < kNoticeLen)
        return nullptr;
    for (const PciNotice& notice : kNotices) {
        if (std::memcmp(pBlock, notice.achText, kNoticeLen) != 0)
            continue;
        notice.pfnAct();
        return &notice;
    }
    return nullptr;
}
