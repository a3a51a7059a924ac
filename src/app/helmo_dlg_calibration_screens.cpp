// The calibration and job screens that pages of other libraries open through the screen host.
#include "app/helmo_dlg.h"

#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_setup.h"
#include "screens/calibration/calib_user_tab.h"
#include "screens/jobs/print_freq_dlg.h"

#include <algorithm>
#include <iterator>

namespace {

// The calibration user page's buttons that the control page's buttons of the same ids run.
struct CalibUserButton {
    UINT nID;
    void (CCalibUserTab::*pfnRun)();
};
constexpr CalibUserButton kCalibUserButtons[] = {
    {IDC_CALIB_USER_PRIME, &CCalibUserTab::OnBnClickedPrime},
    {IDC_CALIB_USER_FEED, &CCalibUserTab::OnBnClickedFeed},
    {IDC_CALIB_USER_HORIZONTAL, &CCalibUserTab::OnBnClickedHorizontal},
    {IDC_CALIB_USER_BIDIRECTIONAL, &CCalibUserTab::OnBnClickedBidirectional},
    {IDC_CALIB_USER_BIDIR_INTERLEAVE, &CCalibUserTab::OnBnClickedBidirectionalInterleave},
    {IDC_CALIB_USER_HORI_INTERLEAVE, &CCalibUserTab::OnBnClickedHorizontalInterleave},
};

} // namespace

void CHelmoDlg::RunCalibUserButton(UINT nID)
{
    for (const CalibUserButton& b : kCalibUserButtons)
        if (b.nID == nID)
            (m_tabCalibration.m_pageUser.*b.pfnRun)();
}

int CHelmoDlg::CheckMachineReadyToPrint()
{
    // The pages below the calibration library open calibration prints too: one print at a time.
    if (::CheckNoOtherPrint() != 0)
        return -1;
    return ::CheckMachineReadyToPrint();
}

void CHelmoDlg::RunCheckedCalibPrint(const CString& strTitle, int nPattern, int nPassMode)
{
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = strTitle;
    dlg.m_nPattern = nPattern;
    dlg.m_nPassMode = nPassMode;
    dlg.m_bReadyChecked = 1;
    dlg.DoModal();
}

INT_PTR CHelmoDlg::RunPrintFrequency(int (&anFrequency)[kPrintFrequencies])
{
    CPrintFreqDlg dlg;
    std::copy(std::begin(anFrequency), std::end(anFrequency), dlg.m_nPrintFreq);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK)
        std::copy(std::begin(dlg.m_nPrintFreq), std::end(dlg.m_nPrintFreq), anFrequency);
    return nResult;
}
