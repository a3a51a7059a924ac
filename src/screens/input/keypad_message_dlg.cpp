/*
 * Shows three lines of text that the opener stores in the members before DoModal; the class
 * formats and checks nothing itself.
 */
#include "screens/input/keypad_message_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"

namespace {

// These numbers need to be unique only within this dialog. 1049 and 1051 also occur in the pads,
// as the minus button and the range mark, without a clash.
constexpr int IDC_NOTICE = 1049;
constexpr int IDC_VALUE = 1050;
constexpr int IDC_RANGE = 1051;

const DialogTemplate kKeyPadMessageDlgTemplate{.id = IDD_KEYPAD_MESSAGE_DLG,
                                               .captionText = g_strMessage,
                                               .cx = 160,
                                               .cy = 93,
                                               .controls = {
                                                   DEFPUSHBUTTON(g_strOk, IDOK, 20, 67, 50, 14),
                                                   PUSHBUTTON(g_strCancel, IDCANCEL, 90, 67, 50, 14),
                                                   CTEXT("Static", IDC_NOTICE, 0, 15, 160, 8).Dynamic(),
                                                   CTEXT("Static", IDC_VALUE, 0, 29, 160, 8).Dynamic(),
                                                   CTEXT("Static", IDC_RANGE, 0, 43, 160, 8).Dynamic(),
                                               }};
const DialogTemplateRegistrar kRegisterKeyPadMessageDlg(kKeyPadMessageDlgTemplate);

} // namespace

CKeyPadMessageDlg::CKeyPadMessageDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_MESSAGE_DLG, pParent)
{
}

// Carries the three lines from the members to the controls, so they have to be set before the
// dialog opens; a line left unset shows as empty text.
void CKeyPadMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTICE, m_strNotice);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
    DDX_Text(pDX, IDC_RANGE, m_strRange);
}

BOOL CKeyPadMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}
