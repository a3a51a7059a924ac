/*
 * Runs a modal pad for one number, either an int or a decimal, with m_nDecimals choosing which set
 * of members is used. OnInitDialog derives the sign rule from the lower limit, fills the fields
 * and empties the entry. After that, clicks and physical keys reach the same handlers, which
 * change m_entry and call UpdateEntry to parse it, set the mark and rewrite the field. The opener
 * has to set the limits, current value, decimals and texts before DoModal, since they are read
 * while the dialog opens.
 */
#include "screens/input/keypad_multi_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"
#include "screens/input/keypad_entry_text.h"
#include "screens/input/keypad_digit_keys.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_out_of_range.h"

namespace {

constexpr int IDC_LOWER_LIMIT = 1046;
constexpr int IDC_UPPER_LIMIT = 1574;
constexpr int IDC_INPUT_LABEL = 1484;
constexpr int IDC_CURRENT_LABEL = 1483;
constexpr int IDC_CURRENT_VALUE = 1048;
constexpr int IDC_RANGE_MARK = 1051;
constexpr int IDC_UNIT = 1563;

constexpr DWORD kField = ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL;

const DialogTemplate kKeyPadMultiDlgTemplate{
    .id = IDD_KEYPAD_MULTI_DLG,
    .caption = "Keypad Multi",
    .captionText = kDynamicCaption,
    .cx = 190,
    .cy = 170,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = WithDigitPadKeys(
        {
            DEFPUSHBUTTON(g_strOk, IDOK, 10, 144, 40, 20),
            PUSHBUTTON(g_strCancel, IDCANCEL, 57, 144, 40, 20),
            EDITTEXT(IDC_KEYPAD_ENTRY, 62, 18, 45, 12, kField),
        },
        {.nPointX = 40},
        {
            EDITTEXT(IDC_LOWER_LIMIT, 144, 94, 35, 12, kField),
            EDITTEXT(IDC_UPPER_LIMIT, 144, 119, 35, 12, kField),
            LTEXT(g_strInputValue, IDC_INPUT_LABEL, 12, 19, 47, 8),
            // Up to the value field, so that the caption shows whole.
            LTEXT(g_strCurrentValue, IDC_CURRENT_LABEL, 12, 5, 49, 8),
            EDITTEXT(IDC_CURRENT_VALUE, 62, 4, 45, 12, kField),
            PUSHBUTTON("-", IDC_KEYPAD_MINUS, 70, 113, 27, 23).Kept(),
            LTEXT("(Out of the Range)", IDC_RANGE_MARK, 111, 19, 76, 8).Dynamic(),
            LTEXT("Static", IDC_UNIT, 111, 5, 56, 8).Dynamic(),
        })};
const DialogTemplateRegistrar kRegisterKeyPadMultiDlg(kKeyPadMultiDlgTemplate);

// Indexed by m_nDecimals without a check, so that has to be 0 to 3.
const char* const kDecimalFormats[] = {"%d", "%.1f", "%.2f", "%.3f"};

} // namespace

CKeyPadMultiDlg::CKeyPadMultiDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_MULTI_DLG, pParent)
{
}

const MessageMap* CKeyPadMultiDlg::GetMessageMap() const
{
    // Minus and point stay mapped in every mode, even when OnInitDialog hides their buttons.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedCancel>(IDCANCEL),
        ON_CONTROL_RANGE<&CKeyPadMultiDlg::OnBnClickedDigit>(BN_CLICKED, IDC_KEYPAD_DIGIT1, IDC_KEYPAD_DIGIT1 + 8),
        ON_BN_CLICKED<&CKeyPadMultiDlg::AppendZero>(IDC_KEYPAD_DIGIT0),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedPoint>(IDC_KEYPAD_POINT),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedMinus>(IDC_KEYPAD_MINUS),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedClear>(IDC_KEYPAD_CLEAR),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedDel>(IDC_KEYPAD_DELETE),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedMin>(IDC_KEYPAD_MIN),
        ON_BN_CLICKED<&CKeyPadMultiDlg::OnBnClickedMax>(IDC_KEYPAD_MAX),
        ON_MESSAGE<&CKeyPadMultiDlg::OnFocusEntry>(WM_KEYPAD_FOCUS_ENTRY),
    });
    return &map;
}

void CKeyPadMultiDlg::OnBnClickedDigit(UINT nID)
{
    AppendDigit(DigitOfButton(nID));
}

void CKeyPadMultiDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KEYPAD_ENTRY, m_strInput);
    DDX_Text(pDX, IDC_UNIT, m_strUnit);
    DDX_Text(pDX, IDC_CURRENT_VALUE, m_strCurrent);
    DDX_Text(pDX, IDC_LOWER_LIMIT, m_strMin);
    DDX_Text(pDX, IDC_UPPER_LIMIT, m_strMax);
}

BOOL CKeyPadMultiDlg::PreTranslateMessage(MSG* pMsg)
{
    // Whatever control has the focus, the keys act as the pad's own buttons.
    if (pMsg->message == WM_KEYDOWN)
        if (const UINT nID = DigitPadButtonOf(static_cast<UINT>(pMsg->wParam))) {
            PressPadButton(*this, nID);
            return TRUE;
        }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKeyPadMultiDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Only the lower limit counts: -5 to 5 gives -1, 0 to 100 gives 1. This has to be settled
    // before EmptyEntry, which passes it to the entry model as the minus rule.
    if (IsDecimalMode())
        m_nSignMode = m_dMin < 0.0 ? -1 : 1;
    else
        m_nSignMode = m_nMin < 0 ? -1 : 1;
    // Hiding takes the button away from touch only. The period key still reaches OnBnClickedPoint
    // through PressPadButton, so what it does in integer mode rests with the entry model.
    if (!IsDecimalMode())
        GetDlgItem(IDC_KEYPAD_POINT)->ShowWindow(SW_HIDE);
    if (m_nSignMode == 1)
        GetDlgItem(IDC_KEYPAD_MINUS)->ShowWindow(SW_HIDE);

    SetWindowText(m_strTitle);

    if (IsDecimalMode()) {
        const char* pszFormat = kDecimalFormats[m_nDecimals];
        m_strCurrent.Format(pszFormat, m_dCurrent);
        if (m_dMin == 0.0)
            m_strMin = "0";
        else
            m_strMin.Format(pszFormat, m_dMin);
        m_strMax.Format(pszFormat, m_dMax);
    } else {
        m_strCurrent.Format("%d", m_nCurrent);
        m_strMin.Format("%d", m_nMin);
        m_strMax.Format("%d", m_nMax);
    }

    EmptyEntry();
    // Both results are cleared because ParseEntry writes only the one of the current mode; the
    // other stays 0.
    m_dValue = 0.0;
    m_nValue = 0;
    UpdateEntry();
    // The mark stays blank until the first key, even when zero lies out of range.
    SetDlgItemText(IDC_RANGE_MARK, "");
    UpdateData(FALSE);
    PostMessage(WM_KEYPAD_FOCUS_ENTRY);
    return TRUE;
}

LRESULT CKeyPadMultiDlg::OnFocusEntry(WPARAM, LPARAM)
{
    if (CWnd* pEntry = GetDlgItem(IDC_KEYPAD_ENTRY))
        pEntry->SetFocus();
    return 0;
}

void CKeyPadMultiDlg::OnBnClickedOk()
{
    // Parsed again so that the check and the result rest on the entry as it stands now.
    // CDialog::OnOK is reached only with a value inside the limits, both limits included.
    ParseEntry();
    if (IsInRange()) {
        CDialog::OnOK();
        return;
    }
    if (IsDecimalMode())
        ShowOutOfRangeNotice(m_nDecimals, m_dValue, m_dMin, m_dMax);
    else
        ShowOutOfRangeNotice(m_nValue, m_nMin, m_nMax);
}

void CKeyPadMultiDlg::OnBnClickedCancel()
{
    CDialog::OnCancel();
}

// Follows each change of m_entry. Parsing comes first, since IsInRange and the limit comparisons
// look at m_nValue or m_dValue and not at the text.
void CKeyPadMultiDlg::UpdateEntry()
{
    ParseEntry();
    CString strMark;
    if (!IsInRange()) {
        strMark = g_strOutRange[g_nLanguage];
    } else if (m_entry.IsPreset()) {
        // Exact comparison works for decimals because ParseEntry divides just once: "1.15" is 115,
        // and 115 / 100.0 is the same double as 1.15. With equal limits the minimum mark wins
        // here, unlike on the head-voltage pad.
        const bool bAtMin = IsDecimalMode() ? m_dValue == m_dMin : m_nValue == m_nMin;
        const bool bAtMax = IsDecimalMode() ? m_dValue == m_dMax : m_nValue == m_nMax;
        if (bAtMin)
            strMark = g_strMin_3[g_nLanguage];
        else if (bAtMax)
            strMark = g_strMax_2[g_nLanguage];
    }
    // Written directly because DoDataExchange does not carry the mark, so UpdateData leaves it
    // alone.
    SetDlgItemText(IDC_RANGE_MARK, strMark);
    m_strInput = m_entry.Text();
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadMultiDlg::RefreshEntry()
{
    // Reads the fields back into the members, so callers with a new text first write it with
    // UpdateData(FALSE). When a digit is refused, this alone restores caret and focus.
    UpdateData(TRUE);
    if (auto* pEntry = static_cast<CEdit*>(GetDlgItem(IDC_KEYPAD_ENTRY)))
        RefreshEntryField(*pEntry, m_strInput);
}

bool CKeyPadMultiDlg::IsInRange() const
{
    if (IsDecimalMode())
        return m_dMin <= m_dValue && m_dValue <= m_dMax;
    return m_nMin <= m_nValue && m_nValue <= m_nMax;
}
