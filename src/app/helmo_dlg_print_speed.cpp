// The print-speed measurement of a job-list job: from the controller's first pass on, each
// further pass adds one band's feed length; the linear and area speeds go to the status box
// and the remaining time to the window title.

#include "app/helmo_dlg.h"

#include "core/editions.h"
#include "app/print_speed_texts.h"
#include "link/print_status_texts.h"
#include "screens/host/program_settings.h"

void CHelmoDlg::SetSpeedStartTime()
{
    m_ctSpeedStartTime = CTime::GetCurrentTime();
    m_bSpeedStarted = 1;
}

void CHelmoDlg::SetSpeedEndTime()
{
    // A job whose first pass went by unseen starts its measurement at the first pass seen; an
    // interval from a time before the job would say nothing of its speed.
    if (m_bSpeedStarted == 0) {
        m_dSpeedFeedLength = 0.0;
        SetSpeedStartTime();
        return;
    }
    m_ctSpeedEndTime = CTime::GetCurrentTime();
    UpdatePrintSpeedText();
}

void CHelmoDlg::ResetPrintSpeed()
{
    m_bSpeedStarted = 0;
    SetWindowText(g_strWindowTitle);
}

void CHelmoDlg::UpdatePrintSpeedText()
{
    m_tsSpeedElapsed = m_ctSpeedEndTime - m_ctSpeedStartTime;
    m_dSpeedFeedLength += m_dBandFeedLength;
    PrintSpeedTexts texts;
    // Within the first second, or with nothing fed, there is no speed yet: the texts stay.
    if (!MakePrintSpeedTexts(m_tsSpeedElapsed.GetTotalSeconds(), g_pCurJob->dSpecifiedWidth, m_dSpeedFeedLength,
                             g_dJobFeedLength, g_nUnitSystem, texts))
        return;
    m_dAreaSpeed = texts.dAreaSpeed;
    g_strLinearSpeed = texts.strLinearSpeed;
    g_strAreaSpeed = texts.strAreaSpeed;
    SetDlgItemText(IDC_STATUS_EDIT, g_strCurPrintedLength + "\r\n" + g_strLinearSpeed + "\r\n" + g_strAreaSpeed);
    SetWindowText(g_strWindowTitle + texts.strRemainingTime);
}
