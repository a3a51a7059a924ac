// The print-speed measurement of a job-list job: from the controller's first pass on, each
// further pass adds one band's feed length; the linear and area speeds go to the status box
// and the remaining time to the window title.

#include "app/helmo_dlg.h"

#include "app/editions.h"
#include "link/print_status_texts.h"
#include "screens/host/program_settings.h"
#include "units/unit_conversion.h"

#include <algorithm>

void CHelmoDlg::SetSpeedStartTime()
{
    m_ctSpeedStartTime = CTime::GetCurrentTime();
}

void CHelmoDlg::SetSpeedEndTime()
{
    m_ctSpeedEndTime = CTime::GetCurrentTime();
    UpdatePrintSpeedText();
}

void CHelmoDlg::UpdatePrintSpeedText()
{
    m_tsSpeedElapsed = m_ctSpeedEndTime - m_ctSpeedStartTime;
    const LONGLONG nSeconds = m_tsSpeedElapsed.GetTotalSeconds();
    const double dWidthMm = g_pCurJob->dSpecifiedWidth;
    m_dSpeedFeedLength += m_dBandFeedLength;
    const double dFedMm = m_dSpeedFeedLength;
    // Within the first second, or with nothing fed, there is no speed yet: the texts stay.
    if (nSeconds <= 0 || dFedMm <= 0.0)
        return;
    const double dAreaSpeed = (dWidthMm / 1000.0) * (dFedMm / 1000.0) * 3600.0 / static_cast<double>(nSeconds);
    const double dLinearMmPerHour = dFedMm * 3600.0 / static_cast<double>(nSeconds);
    if (g_nUnitSystem == 1) {
        g_strLinearSpeed.Format("%.2lf[ft/h]", MeterToFeet(dLinearMmPerHour / 1000.0));
        g_strAreaSpeed.Format("%.2lf[ft²/h]", SquareMeterToSquareFeet(dAreaSpeed));
    } else {
        g_strLinearSpeed.Format("%.1lf[m/h]", dLinearMmPerHour / 1000.0);
        g_strAreaSpeed.Format("%.1lf[㎡/h]", dAreaSpeed);
    }
    SetDlgItemText(IDC_STATUS_EDIT, g_strCurPrintedLength + "\r\n" + g_strLinearSpeed + "\r\n" + g_strAreaSpeed);

    const auto nEstimated = static_cast<LONGLONG>(static_cast<double>(nSeconds) * g_dJobFeedLength / dFedMm);
    const LONGLONG nRemain = std::max<LONGLONG>(nEstimated - nSeconds, 0);
    const LONGLONG nSecond = nRemain % 60;
    const LONGLONG nMinute = ((nRemain - nSecond) / 60) % 60;
    const auto nHour = static_cast<WORD>((nRemain - nSecond - 60 * nMinute) / 3600);
    CString strRemain;
    strRemain.Format(" (%d:%02d:%02d)", static_cast<int>(nHour), static_cast<int>(nMinute), static_cast<int>(nSecond));
    SetWindowText(g_strWindowTitle + strRemain);
}
