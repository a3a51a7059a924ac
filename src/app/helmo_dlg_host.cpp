/*
 * Passes requests of the link and print code on to the main dialog's controls, tabs and print
 * engine objects, so that the callers need not know them. OnInitDialog publishes the dialog
 * through global host pointers. The methods that touch controls check that the window exists; the
 * others mostly read or set a single value.
 */
#include "app/helmo_dlg.h"

#include "core/editions.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/print_output.h"
#include "screens/host/program_settings.h"
#include "screens/machine/error_log_record.h"

#include <cstring>

void CHelmoDlg::SetLinkTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    SetTimer(nIDEvent, nElapse);
}

void CHelmoDlg::KillLinkTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
}

// Posted, so the caller does not wait for the handler; data that lParam points to must outlive
// this call.
void CHelmoDlg::PostLinkMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessage(message, wParam, lParam);
}

// A page value without a case leaves the pointer null, and the text is dropped silently.
void CHelmoDlg::SetPageItemText(LinkPage page, int nID, const CString& strText)
{
    CWnd* pPage = nullptr;
    switch (page) {
    case LinkPage::MainDialog: pPage = this; break;
    case LinkPage::PrinterInformationTab: pPage = &m_tabPrinterInformation; break;
    case LinkPage::ShipTab: pPage = &m_tabShip; break;
    case LinkPage::ManagerSettingTab: pPage = &m_tabManagerSetting; break;
    case LinkPage::SettingTab: pPage = &m_tabSetting; break;
    }
    // A page whose screen has not got the control yet shows nothing.
    if (pPage && pPage->GetSafeHwnd() && pPage->GetDlgItem(nID))
        pPage->SetDlgItemText(nID, strText);
}

// The dialog's own handle is tested first, so a call before the window exists does nothing.
void CHelmoDlg::EnableMainItem(int nID, BOOL bEnable)
{
    if (CWnd* pItem = GetSafeHwnd() ? GetDlgItem(nID) : nullptr)
        pItem->EnableWindow(bEnable);
}

// Changes the picture only; m_bRunLamp, which OnClose reads, is not touched.
void CHelmoDlg::ShowRunLamp(BOOL bRun)
{
    if (m_stcStatus[0].GetSafeHwnd())
        m_stcStatus[0].SetBitmap(StatusImage(bRun ? kLampGreen : kLampRed));
}

void CHelmoDlg::AppendErrorLog(ULONGLONG ullAlarmWord)
{
    // Nothing of an earlier record, nor the reserved bytes, leaves the program unset.
    std::memset(m_ErrorLogRecord, 0, sizeof m_ErrorLogRecord);
    // The tab's AppendErrorLog takes no arguments, so the record must be complete in the member
    // before that call.
    StoreErrorLogWord(m_ErrorLogRecord, ullAlarmWord);
    m_tabLog2.AppendErrorLog();
}

BOOL CHelmoDlg::IsPrintFromPrintTab()
{
    return g_bPrintFromPrintTab;
}

// The length is a count of bands, not a measure in the chosen unit system.
DWORD CHelmoDlg::GetJobLength()
{
    return g_bandEngineC1A.m_nTotalBands;
}

void CHelmoDlg::SetProgressPercent(int nPercent)
{
    g_bandEngineC1A.m_nProgressPercent = nPercent;
    // A print-tab job shows its progress as the controller prints, up to the last band.
    if (g_bPrintFromPrintTab && m_tabPrint.m_bPrintRunning)
        g_bandEngineC1A.ShowPrintTabProgress();
}

// The job and its row in the list each keep the percentage, so both are set together. A current
// job and row must exist when this is called.
void CHelmoDlg::SetCurrentJobProgress(int nPercent)
{
    g_pCurJob->nProgress = nPercent;
    g_pCurJobRow->m_nProgress = nPercent;
}

void CHelmoDlg::UpdateProgressText()
{
    m_tabJob.UpdateProgressText();
}

int CHelmoDlg::GetUnitSystem()
{
    return g_nUnitSystem;
}

int CHelmoDlg::GetModelType()
{
    return g_nModelType;
}

// This and the next two methods only raise a flag; lowering it is left to other code.
void CHelmoDlg::SetStepDone()
{
    g_printOutput.m_bStepDone = 1;
}

void CHelmoDlg::SetNextAllowed()
{
    g_printOutput.m_bNextAllowed = 1;
}

void CHelmoDlg::SetResendRequest()
{
    g_printOutput.m_bResendRequest = 1;
}
