/*
 * Runs a page's CheckRtlFile inside a modal dialog and turns its result into the dialog's end
 * code. OnInitDialog resets the state and arms a timer, and OnTimer then stays inside the check
 * until it ends. Messages pumped meanwhile let Cancel raise the flag in g_printTab that the check
 * watches.
 */
#include "screens/jobs/rtl_err_chk_dlg.h"

#include "platform/data_exchange.h"
#include "print/engine/print_screens.h"
#include "screens/jobs/rtl_color1_tab.h"
#include "text/texts.h"

namespace {

constexpr UINT kCheckDelayMs = 100;

const DialogTemplateRegistrar kRegisterRtlErrChk({
    .id = IDD_RTL_ERR_CHK_DLG,
    .caption = "RTL File Error Check",
    .captionText = kKeptCaption,
    .cx = 240,
    .cy = 84,
    .swallowEnterEscape = true,
    .controls = {
        CTEXT("", IDC_RTL_ERR_CHK_STATUS, 5, 14, 230, 24).Dynamic(),
        DEFPUSHBUTTON(g_strOk, IDOK, 40, 52, 70, 22),
        PUSHBUTTON(g_strCancel, IDCANCEL, 130, 52, 70, 22),
    },
});

} // namespace

CRtlErrChkDlg::CRtlErrChkDlg(CRtlColor1Tab& page, CWnd* pParent) : CDialog(IDD_RTL_ERR_CHK_DLG, pParent), m_page(page)
{
}

const MessageMap* CRtlErrChkDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CRtlErrChkDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CRtlErrChkDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CRtlErrChkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RTL_ERR_CHK_STATUS, m_strStatus);
}

BOOL CRtlErrChkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nResult = 0;
    // A flag left at 1 by an earlier cancel would stop this check too.
    g_printTab.m_bRtlCheckCancel = 0;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    // The check starts once the window shows.
    SetTimer(TIMER_RTL_CHECK, kCheckDelayMs, nullptr);
    return TRUE;
}

void CRtlErrChkDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_RTL_CHECK) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before the check: the check pumps messages, so another tick after 100 ms could start
    // it a second time inside itself.
    KillTimer(TIMER_RTL_CHECK);
    const int nResult = m_page.CheckRtlFile();
    if (nResult == 0) {
        EndDialog(IDOK);
        return;
    }
    // Stored before the dialog ends, because the opener picks its message from it after DoModal.
    m_nResult = nResult;
    EndDialog(IDCANCEL);
}

void CRtlErrChkDlg::OnDestroy()
{
    CDialog::OnDestroy();
    KillTimer(TIMER_RTL_CHECK);
}

void CRtlErrChkDlg::OnBnClickedOk()
{
    EndDialog(IDOK);
}

void CRtlErrChkDlg::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
    // A running check sees the request at its next look and ends with -2.
    g_printTab.m_bRtlCheckCancel = 1;
}
