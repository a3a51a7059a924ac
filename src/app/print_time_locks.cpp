/*
 * Enables and disables controls on the tab pages as the operator moves between tabs. A lock is put
 * on just the page being selected, and only while m_bPrintRunning is 1; selecting the print tab
 * releases the control, calibration and test pages together, whether or not a job runs. The next
 * visit to one of them during the job locks it again.
 */
#include "app/print_time_locks.h"

#include "app/helmo_dlg.h"

#include <span>

namespace {

// The controls that a print-tab job locks, page by page.
constexpr UINT kControlTabLocked[]
    = {1003, 1026, 1136, 1005, 1292, 1294, 1297, 1295, 1296, 1004, 1006, 1011, 1017, 1012, 1007, 1008, 1009, 1167};
constexpr UINT kTestTabLocked[] = {1285, 1005, 1006, 1008, 1009, 1010, 1011};
constexpr UINT kCalibrationTabLocked[] = {1026, 1136, 1154, 1167, 1168, 1169};
// The user page's pattern prints; Feed stays.
constexpr UINT kCalibUserPageLocked[] = {1292, 1294, 1295, 1296, 1297};

// What selecting the print tab enables again (a few more than the locks take).
constexpr UINT kControlTabReleased[] = {1003, 1026, 1136, 1005, 1292, 1294, 1297, 1295, 1296, 1004,
                                        1006, 1011, 1017, 1012, 1007, 1008, 1009, 1153, 1167};
constexpr UINT kCalibrationTabReleased[] = {1026, 1136, 1135, 1153, 1154, 1167, 1168, 1169};
constexpr UINT kTestTabReleased[] = {1285, 1005, 1006, 1008, 1009, 1010, 1011};
constexpr UINT kCalibUserPageReleased[] = {1292, 1293, 1294, 1297, 1295, 1296};
constexpr UINT kTakeUpButtons[] = {1008, 1009, 1010, 1011};

constexpr int kControlTab = 6;
constexpr int kPrintTab = 7;
constexpr int kTestTab = 8;
constexpr int kCalibrationTab = 9;

void Enable(CWnd& page, std::span<const UINT> ids, BOOL bEnable)
{
    // A page whose window does not exist yet is passed over, as is an ID without a control.
    if (!page.GetSafeHwnd())
        return;
    for (UINT nID : ids)
        if (CWnd* pItem = page.GetDlgItem(static_cast<int>(nID)))
            pItem->EnableWindow(bEnable);
}

} // namespace

void ApplyPrintTimeLocks(CHelmoDlg& dlg, int nIndex)
{
    if (nIndex == kPrintTab) {
        Enable(dlg.m_tabControl, kControlTabReleased, TRUE);
        Enable(dlg.m_tabCalibration, kCalibrationTabReleased, TRUE);
        Enable(dlg.m_tabCalibration.m_pageUser, kCalibUserPageReleased, TRUE);
        Enable(dlg.m_tabTest, kTestTabReleased, TRUE);
        // Must follow the line above, which has just enabled these four IDs as well: with winder
        // mode 0 they stay enabled, with 1 they are disabled again.
        Enable(dlg.m_tabTest, kTakeUpButtons, dlg.m_tabSetting.m_nWinderMode == 0);
        return;
    }
    // From here on locks are only added; without a running job the page keeps its present state.
    if (dlg.m_tabPrint.m_bPrintRunning != 1)
        return;
    switch (nIndex) {
    case kControlTab: Enable(dlg.m_tabControl, kControlTabLocked, FALSE); break;
    case kTestTab: Enable(dlg.m_tabTest, kTestTabLocked, FALSE); break;
    case kCalibrationTab:
        Enable(dlg.m_tabCalibration, kCalibrationTabLocked, FALSE);
        Enable(dlg.m_tabCalibration.m_pageUser, kCalibUserPageLocked, FALSE);
        break;
    default: break;
    }
}
