/*
 * Runs a modal box with one text and two buttons whose captions come from the opener. The opener
 * fills the public members before DoModal, and OnInitDialog copies them to the controls. If button
 * 1 is enabled and button 2 is not, Escape and the close box are turned into OK.
 */
#include "screens/input/message_dlg.h"

#include "platform/data_exchange.h"
#include "platform/virtual_keys.h"
#include "text/texts.h"

namespace {

constexpr int IDC_MESSAGE_TEXT = 1009;

const DialogTemplate kMessageDlgTemplate{
    .id = IDD_MESSAGE_DLG,
    .captionText = g_strMessageBox,
    .cx = 160,
    .cy = 80,
    .controls = {
        DEFPUSHBUTTON("OK", IDOK, 21, 58, 50, 14).Dynamic(),
        PUSHBUTTON("Cancel", IDCANCEL, 90, 58, 50, 14).Dynamic(),
        // Long lines are cut at the edge rather than wrapped; no scroll bars.
        EDITTEXT(IDC_MESSAGE_TEXT, 0, 0, 160, 50, ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY),
    }};
const DialogTemplateRegistrar kRegisterMessageDlg(kMessageDlgTemplate);

} // namespace

CMessageDlg::CMessageDlg(CWnd* pParent) : CDialog(IDD_MESSAGE_DLG, pParent)
{
}

CMessageDlg::CMessageDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
}

void CMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strMessage);
}

BOOL CMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, m_strOkCaption);
    SetDlgItemText(IDCANCEL, m_strCancelCaption);
    if (!m_bEnableOk)
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    if (!m_bEnableCancel)
        GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    // FALSE sends m_strMessage to the text control through DoDataExchange; TRUE would read the
    // control back into the member.
    UpdateData(FALSE);
    // Button 1 takes the focus; the text, last in the tab order, starts unselected.
    return TRUE;
}

BOOL CMessageDlg::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE ends the handling here, so the base class does not go on to treat this Escape
    // as a cancel.
    if (IsNotice() && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        OnOK();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMessageDlg::OnClose()
{
    if (IsNotice())
        OnOK();
    else
        CDialog::OnClose();
}

bool AskYesNo(const CString& strQuestion)
{
    // Both enable flags keep their default of 1, so this box is no notice: Escape and the close
    // box count as No.
    CMessageDlg dlg;
    dlg.m_strMessage = strQuestion;
    dlg.m_strOkCaption = g_strYes[g_nLanguage];
    dlg.m_strCancelCaption = g_strNo[g_nLanguage];
    return dlg.DoModal() == IDOK;
}
