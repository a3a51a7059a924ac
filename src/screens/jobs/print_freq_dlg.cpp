/*
 * Shows four of the eight print frequencies on value buttons and edits them with the key pad.
 * kFreqButtons ties a button to its array index, title and range, and both ShowValues and
 * EditValue work from that table. The opener copies the caller's array into the dialog before
 * DoModal, so OnInitDialog already finds the values to show. Edits go to the dialog's own array
 * and reach the caller after OK.
 */
#include "screens/jobs/print_freq_dlg.h"

#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT IDC_FREQ_600_NORMAL_12PL = 1841;
constexpr UINT IDC_FREQ_600_IL_12PL = 1842;
constexpr UINT IDC_FREQ_600_NORMAL_18PL = 1844;
constexpr UINT IDC_FREQ_600_IL_18PL = 1846;

// The key pad of each value button: its index, title and range.
struct FreqButton {
    // The control id, which EditValue matches against the button clicked.
    UINT nButton;
    // Position in m_nPrintFreq. The table uses 0, 1, 4 and 5; entries 2, 3, 6 and 7 have no button
    // and go back as they came.
    int nIndex;
    const char* pszTitle;
    // Limits in Hz, both handed to the key pad. The upper one depends on the drop size: 30000 for
    // 12pl, 20000 for 18pl.
    int nMin;
    int nMax;
};
constexpr FreqButton kFreqButtons[] = {
    {IDC_FREQ_600_NORMAL_12PL, 0, "12pl : Print Frequency 600 Normal", 1000, 30000},
    {IDC_FREQ_600_IL_12PL, 1, "12pl : Print Frequency 600 IL", 1000, 30000},
    {IDC_FREQ_600_NORMAL_18PL, 4, "18pl : Print Frequency 600 Normal", 1000, 20000},
    {IDC_FREQ_600_IL_18PL, 5, "18pl : Print Frequency 600 IL", 1000, 20000},
};

// One group: its frame, the two labels with their value buttons and units.
void AddGroup(std::vector<DialogControl>& controls, const char* pszFrame, short x, UINT nNormalLabel,
              UINT nNormalButton, UINT nIlLabel, UINT nIlButton)
{
    // Positions are offsets from the frame's left edge x. With x = 7 the value button starts at 61
    // and its unit at 104, and the frame ends at 127, which leaves 6 units before the second group
    // at 133.
    controls.push_back(GROUPBOX(pszFrame, IDC_STATIC, x, 7, 120, 58).Kept());
    controls.push_back(LTEXT("600 Normal", nNormalLabel, static_cast<short>(x + 8), 24, 44, 10).Kept());
    // Created without text; ShowValues writes the number.
    controls.push_back(PUSHBUTTON("", nNormalButton, static_cast<short>(x + 54), 21, 40, 14).Dynamic());
    controls.push_back(LTEXT("[Hz]", IDC_STATIC, static_cast<short>(x + 97), 24, 18, 10).Kept());
    controls.push_back(LTEXT("600 IL", nIlLabel, static_cast<short>(x + 8), 44, 44, 10).Kept());
    controls.push_back(PUSHBUTTON("", nIlButton, static_cast<short>(x + 54), 41, 40, 14).Dynamic());
    controls.push_back(LTEXT("[Hz]", IDC_STATIC, static_cast<short>(x + 97), 44, 18, 10).Kept());
}

std::vector<DialogControl> PrintFreqControls()
{
    std::vector<DialogControl> controls;
    AddGroup(controls, "Print Frequency : 12pl", 7, 1839, IDC_FREQ_600_NORMAL_12PL, 1840, IDC_FREQ_600_IL_12PL);
    AddGroup(controls, "Print Frequency : 18pl", 133, 1843, IDC_FREQ_600_NORMAL_18PL, 1845, IDC_FREQ_600_IL_18PL);
    controls.push_back(DEFPUSHBUTTON("OK", IDOK, 72, 74, 50, 16).Kept());
    controls.push_back(PUSHBUTTON("Cancel", IDCANCEL, 138, 74, 50, 16).Kept());
    return controls;
}

const DialogTemplateRegistrar kRegisterPrintFreq({
    .id = IDD_PRINT_FREQ_DLG,
    .caption = "Print Frequency",
    .captionText = kKeptCaption,
    .cx = 260,
    .cy = 98,
    .controls = PrintFreqControls(),
});

const ScreenOpenerRegistrar
    kRegisterPrintFrequencyOpener(kPrintFrequencyOpener, [](int (&anFrequency)[kPrintFrequencies]) {
        CPrintFreqDlg dlg;
        // A copy, so that Cancel leaves the caller's array untouched whatever was typed on the key
        // pad.
        std::copy(std::begin(anFrequency), std::end(anFrequency), dlg.m_nPrintFreq);
        const INT_PTR nResult = dlg.DoModal();
        if (nResult == IDOK)
            std::copy(std::begin(dlg.m_nPrintFreq), std::end(dlg.m_nPrintFreq), anFrequency);
        return nResult;
    });
} // namespace

CPrintFreqDlg::CPrintFreqDlg(CWnd* pParent) : CDialog(IDD_PRINT_FREQ_DLG, pParent)
{
}

const MessageMap* CPrintFreqDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CPrintFreqDlg::OnBnClicked600Normal12pl>(IDC_FREQ_600_NORMAL_12PL),
        ON_BN_CLICKED<&CPrintFreqDlg::OnBnClicked600IL12pl>(IDC_FREQ_600_IL_12PL),
        ON_BN_CLICKED<&CPrintFreqDlg::OnBnClicked600Normal18pl>(IDC_FREQ_600_NORMAL_18PL),
        ON_BN_CLICKED<&CPrintFreqDlg::OnBnClicked600IL18pl>(IDC_FREQ_600_IL_18PL),
    });
    return &map;
}

BOOL CPrintFreqDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // After the base call, because the buttons must exist before their texts can be set.
    ShowValues();
    return TRUE;
}

void CPrintFreqDlg::ShowValues()
{
    for (const FreqButton& b : kFreqButtons) {
        CString strValue;
        strValue.Format("%d", m_nPrintFreq[b.nIndex]);
        SetDlgItemText(static_cast<int>(b.nButton), strValue);
    }
}

void CPrintFreqDlg::EditValue(UINT nButton)
{
    // The key pad gets the address of the array entry and the button itself. An id without a row
    // in the table does nothing.
    for (const FreqButton& b : kFreqButtons)
        if (b.nButton == nButton)
            Host().KeyPadInput(b.pszTitle, &m_nPrintFreq[b.nIndex], b.nMin, b.nMax,
                               GetDlgItem(static_cast<int>(nButton)), "[Hz]", 0);
}

// clang-format off
void CPrintFreqDlg::OnBnClicked600Normal12pl() { EditValue(IDC_FREQ_600_NORMAL_12PL); }
void CPrintFreqDlg::OnBnClicked600IL12pl() { EditValue(IDC_FREQ_600_IL_12PL); }
void CPrintFreqDlg::OnBnClicked600Normal18pl() { EditValue(IDC_FREQ_600_NORMAL_18PL); }
void CPrintFreqDlg::OnBnClicked600IL18pl() { EditValue(IDC_FREQ_600_IL_18PL); }
// clang-format on
