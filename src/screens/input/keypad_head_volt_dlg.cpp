/*
 * Runs a modal pad for one voltage, kept in tenths, plus an on/off state. Button clicks and
 * physical keys take one path: PreTranslateMessage turns a key-down into the command of the
 * matching button, and the message map hands it to a handler. The key handlers change m_entry and
 * then call UpdateEntry, which works out m_dValue and the range mark and rewrites the fields.
 * UpdateData copies all mapped members at once, so a changed member has to be written to its
 * control before the next read-back. OK reads the entry afresh and closes only inside the limits.
 */
#include "screens/input/keypad_head_volt_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"
#include "screens/input/keypad_digit_keys.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_out_of_range.h"

namespace {

constexpr int IDC_LOWER_LIMIT = 1046;
constexpr int IDC_UPPER_LIMIT = 1047;
constexpr int IDC_INPUT_LABEL = 1484;
constexpr int IDC_CURRENT_LABEL = 1483;
constexpr int IDC_CURRENT_VALUE = 1048;
constexpr int IDC_RANGE_MARK = 1051;
constexpr int IDC_VOLT_ON = 1258;
constexpr int IDC_VOLT_OFF = 1259;
constexpr int IDC_ON_OFF = 1009;
constexpr int IDC_VOLTAGE_LABEL = 1485;
constexpr int IDC_UNIT = 1563;

// Read-only fields take no typing of their own, so the entry text comes from m_entry alone.
// ReplaceSel called from code still works on them.
constexpr DWORD kField = ES_READONLY | ES_AUTOHSCROLL;

const DialogTemplate kKeyPadHeadVoltDlgTemplate{
    .id = IDD_KEYPAD_HEAD_VOLT_DLG,
    .caption = "Head Voltage Dialog",
    .captionText = kDynamicCaption,
    .cx = 240,
    .cy = 170,
    .controls = WithDigitPadKeys(
        {
            DEFPUSHBUTTON(g_strOk, IDOK, 10, 144, 40, 20),
            PUSHBUTTON(g_strCancel, IDCANCEL, 57, 144, 40, 20),
            EDITTEXT(IDC_KEYPAD_ENTRY, 62, 18, 45, 12, kField | ES_RIGHT),
        },
        {.nPointX = 70},
        {
            EDITTEXT(IDC_LOWER_LIMIT, 144, 94, 35, 12, kField | ES_RIGHT),
            EDITTEXT(IDC_UPPER_LIMIT, 144, 119, 35, 12, kField | ES_RIGHT),
            // Up to the value fields, so that the captions show whole.
            LTEXT(g_strInputValue, IDC_INPUT_LABEL, 12, 19, 47, 8),
            LTEXT(g_strCurrentValue, IDC_CURRENT_LABEL, 12, 5, 49, 8),
            EDITTEXT(IDC_CURRENT_VALUE, 62, 4, 45, 12, kField | ES_RIGHT),
            LTEXT("(Out of the Range)", IDC_RANGE_MARK, 111, 19, 73, 8).Dynamic(),
            PUSHBUTTON(g_strVolt, IDC_VOLT_ON, 197, 40, 33, 23),
            PUSHBUTTON(g_strVoltOff, IDC_VOLT_OFF, 197, 68, 33, 23),
            CONTROL("", IDC_STATIC, ControlClass::Static, SS_ETCHEDVERT, 186, 1, 1, 169),
            EDITTEXT(IDC_ON_OFF, 197, 19, 33, 12, kField | ES_CENTER),
            LTEXT(g_strVoltage, IDC_VOLTAGE_LABEL, 198, 8, 28, 8),
            LTEXT("Static", IDC_UNIT, 111, 5, 56, 8).Dynamic(),
        })};
// Stands below the template because objects in one source file are initialised in the order of
// their definition.
const DialogTemplateRegistrar kRegisterKeyPadHeadVoltDlg(kKeyPadHeadVoltDlgTemplate);

} // namespace

CKeyPadHeadVoltDlg::CKeyPadHeadVoltDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_HEAD_VOLT_DLG, pParent)
{
}

const MessageMap* CKeyPadHeadVoltDlg::GetMessageMap() const
{
    // Built on the first call and then shared by all instances. The digit range ends at "9" (1030
    // + 8 = 1038); "0" has a handler of its own because the entry model takes it through Zero, not
    // Digit.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedCancel>(IDCANCEL),
        ON_CONTROL_RANGE<&CKeyPadHeadVoltDlg::OnBnClickedDigit>(BN_CLICKED, IDC_KEYPAD_DIGIT1, IDC_KEYPAD_DIGIT1 + 8),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::AppendZero>(IDC_KEYPAD_DIGIT0),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedPoint>(IDC_KEYPAD_POINT),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedClear>(IDC_KEYPAD_CLEAR),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedDel>(IDC_KEYPAD_DELETE),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedMin>(IDC_KEYPAD_MIN),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedMax>(IDC_KEYPAD_MAX),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedVoltOn>(IDC_VOLT_ON),
        ON_BN_CLICKED<&CKeyPadHeadVoltDlg::OnBnClickedVoltOff>(IDC_VOLT_OFF),
        ON_MESSAGE<&CKeyPadHeadVoltDlg::OnFocusEntry>(WM_KEYPAD_FOCUS_ENTRY),
    });
    return &map;
}

void CKeyPadHeadVoltDlg::OnBnClickedDigit(UINT nID)
{
    AppendDigit(DigitOfButton(nID));
}

void CKeyPadHeadVoltDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CURRENT_VALUE, m_edtCurrent);
    DDX_Text(pDX, IDC_CURRENT_VALUE, m_strCurrent);
    DDX_Control(pDX, IDC_KEYPAD_ENTRY, m_edtInput);
    DDX_Text(pDX, IDC_KEYPAD_ENTRY, m_strInput);
    DDX_Text(pDX, IDC_LOWER_LIMIT, m_strMin);
    DDX_Text(pDX, IDC_UPPER_LIMIT, m_strMax);
    DDX_Text(pDX, IDC_RANGE_MARK, m_strRangeMark);
    DDX_Text(pDX, IDC_ON_OFF, m_strOnOff);
    DDX_Text(pDX, IDC_UNIT, m_strUnit);
}

BOOL CKeyPadHeadVoltDlg::PreTranslateMessage(MSG* pMsg)
{
    // No minus here: the minus keys go on to the standard handling.
    if (pMsg->message == WM_KEYDOWN) {
        const UINT nID = DigitPadButtonOf(static_cast<UINT>(pMsg->wParam));
        if (nID != 0 && nID != IDC_KEYPAD_MINUS) {
            // Enter and Escape come this way too, as IDOK and IDCANCEL. Returning TRUE ends the
            // key-down here, so the control with the focus does not act on it a second time.
            PressPadButton(*this, nID);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKeyPadHeadVoltDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    m_strCurrent.Format("%.1f", m_dCurrent);
    if (m_dMin == 0.0)
        m_strMin = "0";
    else
        m_strMin.Format("%.1f", m_dMin);
    m_strMax.Format("%.1f", m_dMax);
    EmptyEntry();
    m_dValue = 0.0;
    UpdateEntry();
    // No mark until the first key, even when zero lies out of range.
    m_strRangeMark.Empty();
    m_strOnOff = m_nOnOff != 0 ? g_strOn[g_nLanguage] : g_strOff[g_nLanguage];
    UpdateData(FALSE);
    // Posted rather than called: returning TRUE lets the dialog put the focus on its first
    // control, and the message is handled after that.
    PostMessage(WM_KEYPAD_FOCUS_ENTRY);
    return TRUE;
}

LRESULT CKeyPadHeadVoltDlg::OnFocusEntry(WPARAM, LPARAM)
{
    m_edtInput.SetFocus();
    return 0;
}

void CKeyPadHeadVoltDlg::OnBnClickedVoltOn()
{
    SetOnOff(1);
}

void CKeyPadHeadVoltDlg::OnBnClickedVoltOff()
{
    SetOnOff(0);
}

// Shared by both switch keys. The new state text is set before Preset, because UpdateEntry writes
// all members to the controls and reads them back. Zero is judged by value, so a typed "0" is
// replaced by the current value just as an empty entry is.
void CKeyPadHeadVoltDlg::SetOnOff(int nOnOff)
{
    m_nOnOff = nOnOff;
    m_strOnOff = nOnOff ? g_strOn[g_nLanguage] : g_strOff[g_nLanguage];
    // An entry still at zero takes the current value; a typed value stays.
    if (ReadEntry() == 0)
        Preset(m_dCurrent);
    UpdateData(FALSE);
}

void CKeyPadHeadVoltDlg::OnBnClickedOk()
{
    // One division of a whole number gives the double nearest to the decimal text: "12.3" is 123
    // tenths, and 123 / 10.0 equals a limit set as 12.3. That is why the limits can be compared
    // without a tolerance.
    m_dValue = static_cast<double>(ReadEntry()) / 10.0;
    if (m_dMin <= m_dValue && m_dValue <= m_dMax) {
        CDialog::OnOK();
        return;
    }
    // The 1 is the number of decimals shown. The pad stays open afterwards with its entry
    // unchanged.
    ShowOutOfRangeNotice(1, m_dValue, m_dMin, m_dMax);
}

void CKeyPadHeadVoltDlg::OnBnClickedCancel()
{
    CDialog::OnCancel();
}

// Follows each change of m_entry. The minimum and maximum marks appear only for a preset entry, so
// typing a number equal to a limit leaves the mark blank; a value outside the limits is marked
// however it was entered.
void CKeyPadHeadVoltDlg::UpdateEntry()
{
    const long long nTenths = ReadEntry();
    m_dValue = static_cast<double>(nTenths) / 10.0;
    if (m_dMin <= m_dValue && m_dValue <= m_dMax) {
        m_strRangeMark.Empty();
        if (m_entry.IsPreset()) {
            if (m_dValue == m_dMin)
                m_strRangeMark = g_strMin_3[g_nLanguage];
            // With equal limits the upper one wins.
            if (m_dValue == m_dMax)
                m_strRangeMark = g_strMax_2[g_nLanguage];
        }
    } else {
        m_strRangeMark = g_strOutRange[g_nLanguage];
    }
    m_strInput = m_entry.Text();
    // Has to come before RefreshEntry, which starts by reading the controls back and would
    // otherwise replace the new text and mark with the old ones.
    UpdateData(FALSE);
    RefreshEntry();
}

// Also called alone when the model refuses a digit: the text stays the same, but the caret and the
// focus return to the entry field after the click on a button.
void CKeyPadHeadVoltDlg::RefreshEntry()
{
    UpdateData(TRUE);
    RefreshEntryField(m_edtInput, m_strInput);
}
