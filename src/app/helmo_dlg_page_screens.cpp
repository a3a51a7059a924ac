// The screens of other subsystems that the pages open through the screen host.
#include "app/helmo_dlg.h"

#include "app/language_switch.h"
#include "screens/calibration/feed_compen_edit_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_info_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/settings/system_setup_dlg.h"

namespace {
// The test page's front take-up buttons, usable only in the winder's mode 0.
constexpr int kTakeUpFrontButtons[] = {1008, 1009};
} // namespace

INT_PTR CHelmoDlg::RunSystemSetup()
{
    // The leading :: picks the free function; without it the method would call itself without end.
    const INT_PTR nResult = ::RunSystemSetup();
    // After OK the front take-up buttons follow the winder mode as it now stands; before the test
    // page has a window there is nothing to enable.
    if (nResult == IDOK) {
        for (const int nID : kTakeUpFrontButtons)
            if (CWnd* pButton = m_tabTest.GetSafeHwnd() ? m_tabTest.GetDlgItem(nID) : nullptr)
                pButton->EnableWindow(m_tabSetting.m_nWinderMode == 0);
        // The sub tank pictures depend on the kind of ink, which this reads afresh.
        UpdateStatusIcons();
    }
    return nResult;
}

void CHelmoDlg::RunHeadLiftToggle()
{
    ::RunHeadLiftToggle();
}

INT_PTR CHelmoDlg::RunHeadGapSet()
{
    return ::RunHeadGapSetDlg();
}

void CHelmoDlg::SelectLanguage()
{
    ::RunLanguageSelection(*this, LanguageOpener::ControlTab);
}

void CHelmoDlg::RunHeadInformation()
{
    CHeadInfoDlg dlg;
    dlg.DoModal();
}

INT_PTR CHelmoDlg::RunFeedCompenEdit(BYTE (&abyTable)[kFeedCompTableBytes])
{
    CFeedCompenEditDlg dlg;
    dlg.FillFrom(abyTable);
    const INT_PTR nResult = dlg.DoModal();
    // The edited values go back into the caller's table on IDOK alone; any other result skips the
    // write.
    if (nResult == IDOK)
        dlg.WriteTo(abyTable);
    return nResult;
}
