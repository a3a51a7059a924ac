#pragma once
// Message-map entries of the presses that need the controller: while the command link is down
// the press gives the disconnect message (CheckLinkUp) and its handler never runs, so nothing
// it would set, write or open changes. Used in place of ON_BN_CLICKED and ON_CONTROL_RANGE:
//
//   ON_CONTROLLER_CLICKED<&CJetTestDlg::OnBnClickedAll>(IDC_JET_ALL),
//   ON_CONTROLLER_RANGE<&CHeaterControlDlg::OnBnClickedHeater>(BN_CLICKED, 1003, 1018),
//
// A press that closes its screen or only works on files stays an ordinary entry.

#include "platform/message_map.h"
#include "screens/host/ready_checks.h"

namespace controller_press_detail {

// The plain entry's call behind the link check; one per handler, whose every entry shares the
// same plain call.
template <auto pfn>
MessageMapEntry Guarded(MessageMapEntry entry)
{
    static const auto pfnPlain = entry.pfnCall;
    entry.pfnCall = [](CWnd* p, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> LRESULT {
        return CheckLinkUp() == 0 ? pfnPlain(p, wParam, lParam, pResult) : 0;
    };
    return entry;
}

} // namespace controller_press_detail

template <auto pfn>
MessageMapEntry ON_CONTROLLER_CLICKED(UINT nID)
{
    return controller_press_detail::Guarded<pfn>(ON_BN_CLICKED<pfn>(nID));
}

template <auto pfn>
MessageMapEntry ON_CONTROLLER_RANGE(UINT nCode, UINT nFirstID, UINT nLastID)
{
    return controller_press_detail::Guarded<pfn>(ON_CONTROL_RANGE<pfn>(nCode, nFirstID, nLastID));
}
