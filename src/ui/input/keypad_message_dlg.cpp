/*
 * Registers a small OK and Cancel box with three centred text lines, and fills it as it opens. The
 * three lines come from string members through the data exchange that CDialog::OnInitDialog runs,
 * so they have to be set before the dialog opens. The title and button captions come from the text
 * tables afterwards.
 */
#include "ui/input/keypad_message_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"

namespace {

constexpr int IDC_NOTICE = 1049;
constexpr int IDC_VALUE = 1050;
constexpr int IDC_RANGE = 1051;

const DialogTemplate kKeyPadMessageDlgTemplate{
    .id = IDD_KEYPAD_MESSAGE_DLG,
    .caption = "Message",
    .cx = 160,
    .cy = 93,
    .font = "Microsoft Sans Serif",
    .pointSize = 14,
    .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    .controls = {
        DEFPUSHBUTTON("OK", IDOK, 20, 67, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 90, 67, 50, 14),
        CTEXT("Static", IDC_NOTICE, 0, 15, 160, 8),
        CTEXT("Static", IDC_VALUE, 0, 29, 160, 8),
        CTEXT("Static", IDC_RANGE, 0, 43, 160, 8),
    }};
const DialogTemplateRegistrar kRegisterKeyPadMessageDlg(kKeyPadMessageDlgTemplate);

} // namespace

CKeyPadMessageDlg::CKeyPadMessageDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_MESSAGE_DLG, pParent) {}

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
    ApplyLanguage();
    return TRUE;
}

void CKeyPadMessageDlg::ApplyLanguage()
{
    // Replaces the template's English captions. g_nLanguage indexes the tables unchecked, so it
    // has to be one of their ten slots.
    SetWindowText(g_strMessage[g_nLanguage]);
    SetDlgItemText(IDOK, g_strOk[g_nLanguage]);
    SetDlgItemText(IDCANCEL, g_strCancel[g_nLanguage]);
}
