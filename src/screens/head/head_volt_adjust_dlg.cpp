/*
 * Shows a signed voltage adjustment and four unit voltages for each colour head as buttons, and
 * edits the clicked one through the key pad. One table ties each button ID to an array, an element
 * and a title; both the caption refresh and the click handler work from it. EditHeadVoltages fills
 * the dialog's arrays before DoModal, because the captions are made from them while the dialog
 * initialises.
 */
#include "screens/head/head_volt_adjust_dlg.h"

#include "screens/head/head_colours.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

#include <algorithm>

#include <array>

namespace {

constexpr int kUnits = 4;
constexpr int kAdjustMin = -127; // -12.7 V
constexpr int kAdjustMax = 127;

constexpr UINT kAdjustButtons[kShownHeads] = {1820, 1823, 1825, 1827, 1829, 1831, 1833, 1835};
constexpr UINT kAdjustLabels[kShownHeads] = {1819, 1822, 1824, 1826, 1828, 1830, 1832, 1834};
// The first of each colour's four unit buttons, U1 at the top.
constexpr UINT kUnitButtons[kShownHeads] = {1848, 1853, 1857, 1861, 1865, 1869, 1873, 1877};
// One ID per head from here, 1836 to 1843, directly below the row labels at 1844; a ninth column
// would run into them.
constexpr UINT kUnitColumnLabels = 1836;
constexpr UINT kUnitRowLabels = 1844;

// One value button: which array, which element, the key pad's title and limits.
struct ValueButton {
    UINT nID = 0;
    bool bUnitVolt = false;
    int nElement = 0;
    CString strTitle;
};

// Writes five entries in a row for each head: its adjustment, then U1 to U4. For c = 2 and u = 2
// (U3) the button ID is 1857 + 2 = 1859 and the element 4 x 2 + 2 = 10. The array size must match
// the number of entries written, as the loop advances the iterator without a bound test.
std::array<ValueButton, kShownHeads * (1 + kUnits)> BuildValueButtons()
{
    std::array<ValueButton, kShownHeads * (1 + kUnits)> buttons;
    auto it = buttons.begin();
    for (int c = 0; c < kShownHeads; ++c) {
        *it++ = {kAdjustButtons[c], false, c, kHeadColourNames[c]};
        for (int u = 0; u < kUnits; ++u) {
            CString strTitle;
            strTitle.Format("%s-U%d", kHeadColourNames[c], u + 1);
            *it++ = {kUnitButtons[c] + static_cast<UINT>(u), true, kUnits * c + u, strTitle};
        }
    }
    return buttons;
}

// The table is built at the first call and then shared by reference, so its titles are formatted
// only once.
const auto& ValueButtons()
{
    static const auto buttons = BuildValueButtons();
    return buttons;
}

constexpr short kWidth = 287;
constexpr short kAdjustLeft = 14;
constexpr short kGridLeft = 36;
constexpr short kPitch = 30;

DialogTemplate HeadVoltAdjustTemplate()
{
    // Its texts are the same in every language.
    DialogTemplate t{.id = IDD_HEAD_VOLT_ADJUST_DLG,
                     .caption = "Head Voltage Adjustment",
                     .captionText = kKeptCaption,
                     .cx = kWidth,
                     .cy = 190};
    auto& c = t.controls;
    // OK first in the tab order: it has the focus at opening, so Enter ends the dialog as OK.
    c.push_back(DEFPUSHBUTTON("OK", IDOK, 78, 168, 60, 18).Kept());
    c.push_back(PUSHBUTTON("Cancel", IDCANCEL, 148, 168, 60, 18).Kept());
    c.push_back(GROUPBOX("Head Voltage Adjustment [V]", 1821, 7, 4, kWidth - 14, 56).Kept());
    for (int i = 0; i < kShownHeads; ++i) {
        // The eighth column starts at 14 + 33 x 7 = 245 and ends at 275, inside the group box,
        // whose right edge is at 280.
        const auto x = static_cast<short>(kAdjustLeft + 33 * i);
        c.push_back(CTEXT(kHeadColourNames[i], kAdjustLabels[i], x, 16, 30, 10).Kept());
        c.push_back(PUSHBUTTON("12.3", kAdjustButtons[i], x, 28, 30, 22).Dynamic());
    }
    c.push_back(GROUPBOX("Head Unit Voltage [V]", 1852, 7, 64, kWidth - 14, 100).Kept());
    for (int i = 0; i < kShownHeads; ++i) {
        const auto x = static_cast<short>(kGridLeft + kPitch * i);
        c.push_back(CTEXT(kHeadColourNames[i], kUnitColumnLabels + static_cast<UINT>(i), x, 74, 28, 10).Kept());
        for (int u = 0; u < kUnits; ++u)
            c.push_back(
                PUSHBUTTON("12.3", kUnitButtons[i] + static_cast<UINT>(u), x, static_cast<short>(86 + 19 * u), 28, 17)
                    .Dynamic());
    }
    // The row labels use the buttons' pitch of 19 but start 3 units lower, which keeps each label
    // level with its row; change both together.
    for (int u = 0; u < kUnits; ++u) {
        CString strUnit;
        strUnit.Format("U%d", u + 1);
        c.push_back(
            CTEXT(strUnit, kUnitRowLabels + static_cast<UINT>(u), 10, static_cast<short>(89 + 19 * u), 24, 10).Kept());
    }
    return t;
}

const DialogTemplateRegistrar kRegisterHeadVoltAdjust(HeadVoltAdjustTemplate());

} // namespace

CHeadVoltAdjustDlg::CHeadVoltAdjustDlg(CWnd* pParent) : CDialog(IDD_HEAD_VOLT_ADJUST_DLG, pParent)
{
}

const MessageMap* CHeadVoltAdjustDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The range also spans the IDs of labels and group boxes that lie between the buttons; the
        // handler does nothing for an ID its table does not hold.
        ON_CONTROL_RANGE<&CHeadVoltAdjustDlg::OnBnClickedValue>(BN_CLICKED, 1820, 1880),
    });
    return &map;
}

BOOL CHeadVoltAdjustDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void CHeadVoltAdjustDlg::UpdateControls()
{
    for (const ValueButton& b : ValueButtons())
        SetDlgItemText(static_cast<int>(b.nID),
                       TenthsText(b.bUnitVolt ? m_nHeadUnitVolt[b.nElement] : m_nHeadVoltAdjust[b.nElement]));
}

void CHeadVoltAdjustDlg::OnBnClickedValue(UINT nID)
{
    for (const ValueButton& b : ValueButtons()) {
        if (b.nID != nID)
            continue;
        // Points into the dialog's own arrays, so a value accepted on the key pad is still dropped
        // if this dialog is cancelled.
        int* pValue = b.bUnitVolt ? &m_nHeadUnitVolt[b.nElement] : &m_nHeadVoltAdjust[b.nElement];
        Host().KeyPadInput(b.strTitle, pValue, b.bUnitVolt ? kHeadUnitVoltMin : kAdjustMin,
                           b.bUnitVolt ? kHeadUnitVoltMax : kAdjustMax, GetDlgItem(static_cast<int>(nID)),
                           g_strV[g_nLanguage], 1);
        return;
    }
}

bool EditHeadVoltages(int (&anHeadVoltAdjust)[kHeadArrayEntries], int (&anHeadUnitVolt)[kHeadUnitVoltEntries])
{
    CHeadVoltAdjustDlg dlg;
    std::copy(std::begin(anHeadVoltAdjust), std::end(anHeadVoltAdjust), dlg.m_nHeadVoltAdjust);
    std::copy(std::begin(anHeadUnitVolt), std::end(anHeadUnitVolt), dlg.m_nHeadUnitVolt);
    if (dlg.DoModal() != IDOK)
        return false;
    std::copy(std::begin(dlg.m_nHeadVoltAdjust), std::end(dlg.m_nHeadVoltAdjust), anHeadVoltAdjust);
    std::copy(std::begin(dlg.m_nHeadUnitVolt), std::end(dlg.m_nHeadUnitVolt), anHeadUnitVolt);
    return true;
}
