/*
 * Takes an access code from on-screen keys and opens the factory page when the code is right. The
 * typed digits live in m_szCode with their count in m_nCodeLen; ShowCode copies them to m_strCode
 * and the edit field, and OK checks m_strCode. Each change to the buffer therefore has to be
 * followed by ShowCode.
 */
#include "screens/calibration/calib_password_tab.h"

#include "screens/calibration/calibration_tab.h"
#include "platform/access_code.h"
#include "platform/edit.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <cstring>

namespace {

constexpr short kKey = 30;
constexpr short kGap = 4;

DialogControl DigitKey(int nDigit, int nColumn, int nRow)
{
    // Zero follows nine in the id order: digit 7 gets 1030 + 6 = 1036, digit 0 gets 1039.
    const UINT nID = nDigit == 0 ? IDC_CALIB_CODE_DIGIT0 : IDC_CALIB_CODE_DIGIT1 + static_cast<UINT>(nDigit - 1);
    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return PUSHBUTTON(kDigits[nDigit], nID, static_cast<short>(10 + nColumn * (kKey + kGap)),
                      static_cast<short>(34 + nRow * (kKey + kGap)), kKey, kKey)
        .Kept();
}

const PageTemplateRegistrar kRegisterCalibPasswordTab({
    .id = IDD_CALIB_PASSWORD_TAB,
    .cx = 240,
    .cy = 180,
    .controls = {
        LTEXT("Password :", IDC_STATIC, 10, 14, 50, 12).Kept(),
        EDITTEXT(IDC_CALIB_CODE_EDIT, 62, 10, 92, 18, ES_READONLY | ES_PASSWORD | ES_RIGHT),
        DigitKey(1, 0, 0), DigitKey(2, 1, 0), DigitKey(3, 2, 0),
        DigitKey(4, 0, 1), DigitKey(5, 1, 1), DigitKey(6, 2, 1),
        DigitKey(7, 0, 2), DigitKey(8, 1, 2), DigitKey(9, 2, 2),
        DigitKey(0, 1, 3),
        PUSHBUTTON("CLR", IDC_CALIB_CODE_CLR, 120, 34, 50, kKey).Kept(),
        PUSHBUTTON("DEL", IDC_CALIB_CODE_DEL, 120, 68, 50, kKey).Kept(),
        PUSHBUTTON("OK", IDC_CALIB_CODE_OK, 120, 102, 50, 64).Kept(),
    },
});

} // namespace

CCalibPasswordTab::CCalibPasswordTab(CCalibrationTab& calibrationTab, CWnd* pParent)
    : CDialog(IDD_CALIB_PASSWORD_TAB, pParent), m_calibrationTab(calibrationTab)
{
}

const MessageMap* CCalibPasswordTab::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_CONTROL_RANGE<&CCalibPasswordTab::OnBnClickedDigit>(BN_CLICKED, IDC_CALIB_CODE_DIGIT1,
                                                               IDC_CALIB_CODE_DIGIT0),
        ON_BN_CLICKED<&CCalibPasswordTab::OnBnClickedClr>(IDC_CALIB_CODE_CLR),
        ON_BN_CLICKED<&CCalibPasswordTab::OnBnClickedDel>(IDC_CALIB_CODE_DEL),
        ON_BN_CLICKED<&CCalibPasswordTab::OnBnClickedOk>(IDC_CALIB_CODE_OK),
    });
    return &map;
}

void CCalibPasswordTab::OnBnClickedDigit(UINT nID)
{
    // The reverse of DigitKey's numbering: 1036 gives '1' + 6 = '7'.
    AppendDigit(nID == IDC_CALIB_CODE_DIGIT0 ? '0' : static_cast<char>('1' + (nID - IDC_CALIB_CODE_DIGIT1)));
}

void CCalibPasswordTab::AppendDigit(char c)
{
    // A ninth digit is ignored.
    if (m_nCodeLen < kCalibrationCodeDigits)
        m_szCode[m_nCodeLen++] = c;
    ShowCode();
    RefreshEntry();
}

void CCalibPasswordTab::ClearCode()
{
    m_nCodeLen = 0;
    // AppendDigit writes no terminator and relies on zeros behind the last digit, so the whole
    // buffer is cleared along with the count.
    std::memset(m_szCode, 0, sizeof m_szCode);
    ShowCode();
}

void CCalibPasswordTab::ShowCode()
{
    m_strCode = m_szCode;
    SetDlgItemText(IDC_CALIB_CODE_EDIT, m_strCode);
}

// Selects the whole text and replaces it with itself, which leaves the caret behind the last
// digit, then takes the focus back from the pressed key.
void CCalibPasswordTab::RefreshEntry()
{
    GetDlgItemText(IDC_CALIB_CODE_EDIT, m_strCode);
    auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_CALIB_CODE_EDIT));
    pEdit->SetSel(0, -1);
    pEdit->ReplaceSel(m_strCode);
    pEdit->SetFocus();
}

void CCalibPasswordTab::OnBnClickedClr()
{
    ClearCode();
    RefreshEntry();
}

void CCalibPasswordTab::OnBnClickedDel()
{
    // With no digits left the count stays at 0; otherwise the freed place is zeroed, which keeps
    // the text terminated.
    if (m_nCodeLen > 0)
        m_szCode[--m_nCodeLen] = 0;
    ShowCode();
    RefreshEntry();
}

void CCalibPasswordTab::OnBnClickedOk()
{
    if (platform::CheckAccessCode(kCalibrationAccessCodeKey, m_strCode)) {
        m_calibrationTab.ShowSubPage(&m_calibrationTab.m_pageFactory);
        return;
    }
    // The wrong code is wiped before the message opens, so the operator returns to an empty field.
    ClearCode();
    CMessageDlg dlg;
    dlg.m_strMessage = g_strPasswordIncorrect[g_nLanguage];
    dlg.m_strOkCaption = g_strOk[g_nLanguage];
    dlg.m_strCancelCaption = g_strNo[g_nLanguage];
    // Only OK can be pressed: there is nothing to decide, and the result of DoModal is not used.
    dlg.m_bEnableCancel = 0;
    dlg.DoModal();
    // The message took the focus, so it is given back to the code field.
    GetDlgItem(IDC_CALIB_CODE_EDIT)->SetFocus();
}
