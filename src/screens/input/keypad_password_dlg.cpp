/*
 * Collects up to eight digits behind a masked field and leaves them in m_strInput. The digits live
 * in m_szKeyBuf with their count in m_nKeyCount; m_strInput is copied from the buffer after a
 * change and then written to the field. Physical keys are turned into button commands, as on the
 * other pads, but point and minus are left out. A one-time timer sets the focus after opening.
 */
#include "screens/input/keypad_password_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"
#include "screens/input/keypad_digit_keys.h"
#include "screens/input/keypad_keys.h"

#include <cstring>

namespace {

constexpr int IDC_PASSWORD_LABEL = 1486;
// m_szKeyBuf needs one char more than this for the ending zero.
constexpr int kMaxDigits = 8;

const DialogTemplate kKeyPadPasswordDlgTemplate{
    .id = IDD_KEYPAD_PASSWORD_DLG,
    .caption = "Password",
    .captionText = kDynamicCaption,
    .cx = 150,
    .cy = 155,
    .controls = WithDigitPadKeys(
        {
            DEFPUSHBUTTON(g_strOk, IDOK, 10, 130, 40, 20),
            PUSHBUTTON(g_strCancel, IDCANCEL, 55, 130, 40, 20),
            // Up to the right edge of CLR and DEL, so that eight masked digits show whole.
            EDITTEXT(IDC_KEYPAD_ENTRY, 62, 5, 78, 12, ES_RIGHT | ES_PASSWORD | ES_AUTOHSCROLL | ES_READONLY),
        },
        {.nTop = 25, .bMinMax = false},
        {
            // Up to the entry field, so that the caption shows whole.
            LTEXT(g_strPassword, IDC_PASSWORD_LABEL, 12, 6, 48, 8),
        })};
const DialogTemplateRegistrar kRegisterKeyPadPasswordDlg(kKeyPadPasswordDlgTemplate);

} // namespace

CKeyPadPasswordDlg::CKeyPadPasswordDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_PASSWORD_DLG, pParent)
{
}

const MessageMap* CKeyPadPasswordDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The range runs through 1039, so "0" is handled together with "1" to "9" here.
        ON_BN_CLICKED<&CKeyPadPasswordDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CKeyPadPasswordDlg::OnBnClickedCancel>(IDCANCEL),
        ON_CONTROL_RANGE<&CKeyPadPasswordDlg::OnBnClickedDigit>(BN_CLICKED, IDC_KEYPAD_DIGIT1, IDC_KEYPAD_DIGIT0),
        ON_BN_CLICKED<&CKeyPadPasswordDlg::OnBnClickedClr>(IDC_KEYPAD_CLEAR),
        ON_BN_CLICKED<&CKeyPadPasswordDlg::OnBnClickedDel>(IDC_KEYPAD_DELETE),
    });
    return &map;
}

void CKeyPadPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KEYPAD_ENTRY, m_strInput);
    DDX_Control(pDX, IDC_KEYPAD_ENTRY, m_edtInput);
}

BOOL CKeyPadPasswordDlg::PreTranslateMessage(MSG* pMsg)
{
    // Digits, Backspace, Delete, Enter and Escape; modifiers are not looked at.
    if (pMsg->message == WM_KEYDOWN) {
        const UINT nID = DigitPadButtonOf(static_cast<UINT>(pMsg->wParam));
        // This pad maps no point or minus button, so those keys go on to the standard handling.
        if (nID != 0 && nID != IDC_KEYPAD_POINT && nID != IDC_KEYPAD_MINUS) {
            PressPadButton(*this, nID);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKeyPadPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    EmptyEntry();
    UpdateData(FALSE);
    // The first argument is the timer's number, the second the delay in milliseconds.
    SetTimer(TIMER_ENTRY_FOCUS, 101);
    return TRUE;
}

void CKeyPadPasswordDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_ENTRY_FOCUS) {
        // Stops the timer at its first tick; otherwise it would pull the focus back into the field
        // again and again.
        KillTimer(TIMER_ENTRY_FOCUS);
        RefreshEntry();
    }
    CDialog::OnTimer(nIDEvent);
}

void CKeyPadPasswordDlg::OnBnClickedOk()
{
    // Closes with whatever was typed, an empty entry included; the digits are not judged here.
    OnOK();
}

void CKeyPadPasswordDlg::OnBnClickedCancel()
{
    OnCancel();
    // Nothing typed is handed back after a cancel.
    EmptyEntry();
}

void CKeyPadPasswordDlg::AppendKey(char chDigit)
{
    // A ninth digit is dropped, but the field is still refreshed. No ending zero is written here:
    // EmptyEntry clears the whole buffer and Delete zeroes the place it frees, so the char after
    // the last digit is already 0.
    if (m_nKeyCount < kMaxDigits)
        m_szKeyBuf[m_nKeyCount++] = chDigit;
    m_strInput = m_szKeyBuf;
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadPasswordDlg::OnBnClickedDel()
{
    if (m_nKeyCount > 0) {
        m_szKeyBuf[--m_nKeyCount] = 0;
        m_strInput = m_szKeyBuf;
    }
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadPasswordDlg::OnBnClickedClr()
{
    EmptyEntry();
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadPasswordDlg::RefreshEntry()
{
    // Reads the field back into m_strInput, so callers that change the text write it out first.
    UpdateData(TRUE);
    RefreshEntryField(m_edtInput, m_strInput);
}

void CKeyPadPasswordDlg::EmptyEntry()
{
    // Count, buffer and text are reset together, since AppendKey relies on all three agreeing.
    m_nKeyCount = 0;
    std::memset(m_szKeyBuf, 0, sizeof m_szKeyBuf);
    m_strInput.Empty();
}
