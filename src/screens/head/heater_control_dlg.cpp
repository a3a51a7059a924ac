/*
 * Shows an on/off button and a temperature button for each colour head and edits copies of the
 * opener's two arrays. A click is matched by control ID to a head index, which then selects the
 * array element, the caption and the key pad title. EditHeaters must fill the arrays before
 * DoModal, as OnInitDialog makes the captions from them.
 */
#include "screens/head/heater_control_dlg.h"

#include "screens/head/head_colours.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

#include <algorithm>

namespace {

// Left to right: Y, R, O, M, K, B, Gy, C.
constexpr UINT kToggles[kShownHeads] = {1003, 1011, 1005, 1013, 1007, 1015, 1009, 1017};
// Runs parallel to kToggles: the same index means the same head, and each temperature ID is its
// toggle's ID plus 1, such as 1015 and 1016 for index 5.
constexpr UINT kTemperatures[kShownHeads] = {1004, 1012, 1006, 1014, 1008, 1016, 1010, 1018};
// Only the labels at index 2 and 5 have IDs of their own, because OnInitDialog passes these two to
// ShowHeadLabels; the others are not addressed later.
constexpr UINT kLabels[kShownHeads]
    = {IDC_STATIC, IDC_STATIC, IDC_HEATER_LABEL_O, IDC_STATIC, IDC_STATIC, IDC_HEATER_LABEL_B, IDC_STATIC, IDC_STATIC};
constexpr int kSixthHead = 5;
// In tenths of a degree, like the array they limit, so 400 is 40.0 degrees.
constexpr int kTemperatureMin = 100; // 10.0 degrees
constexpr int kTemperatureMax = 400;
constexpr const char* kDegreeUnit = "[\u2103]";

constexpr short kWidth = 320;
constexpr short kLeft = 86;
constexpr short kPitch = 29;

DialogTemplate HeaterControlTemplate()
{
    DialogTemplate t{.id = IDD_HEATER_CONTROL_DLG,
                     .captionText = g_strHeaterControl,
                     .cx = kWidth,
                     .cy = 96,
                     .swallowEnterEscape = true};
    // Two lines for each row label beside its row of buttons.
    t.controls.push_back(LTEXT(g_strHeaterControl, IDC_HEATER_CONTROL_LABEL, 5, 17, 78, 22));
    t.controls.push_back(LTEXT(g_strTemperatureSet_2, IDC_HEATER_TEMPERATURE_LABEL, 5, 41, 78, 22));
    for (int i = 0; i < kShownHeads; ++i) {
        // The last column starts at 86 + 29 x 7 = 289 and ends at 316, just inside the dialog
        // width of 320; a wider pitch needs a wider dialog.
        const auto x = static_cast<short>(kLeft + kPitch * i);
        t.controls.push_back(HeadColourLabel(i, kLabels[i], x, 5, 27, 10));
        t.controls.push_back(PUSHBUTTON("ON", kToggles[i], x, 17, 27, 22).Dynamic());
        // Placeholder captions: UpdateControls overwrites both at opening, so 45.0 is no default
        // and may lie above the key pad's limit.
        t.controls.push_back(PUSHBUTTON("45.0", kTemperatures[i], x, 41, 27, 22).Dynamic());
    }
    t.controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 95, 72, 60, 18));
    t.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 165, 72, 60, 18));
    return t;
}

const DialogTemplateRegistrar kRegisterHeaterControl(HeaterControlTemplate());

// Builds the key pad title from the fixed colour name, except for index 5, whose label depends on
// the ink kind currently set on the ship tab.
CString TemperatureTitle(int nHead)
{
    CString strTitle;
    strTitle.Format("Heater Temperature - %s",
                    nHead == kSixthHead ? SixthHeadLabel(Host().ShipTab().m_nKindOfInk) : kHeadColourNames[nHead]);
    return strTitle;
}

} // namespace

CHeaterControlDlg::CHeaterControlDlg(CWnd* pParent) : CDialog(IDD_HEATER_CONTROL_DLG, pParent)
{
}

const MessageMap* CHeaterControlDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The two ID tables together fill 1003 to 1018 without a gap, so each ID in this range is
        // a toggle or a temperature button.
        ON_CONTROL_RANGE<&CHeaterControlDlg::OnBnClickedHeater>(BN_CLICKED, 1003, 1018),
    });
    return &map;
}

BOOL CHeaterControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateControls();
    ShowHeadLabels(*this, IDC_HEATER_LABEL_O, IDC_HEATER_LABEL_B);
    return TRUE;
}

void CHeaterControlDlg::UpdateControls()
{
    for (int i = 0; i < kShownHeads; ++i) {
        SetDlgItemText(static_cast<int>(kToggles[i]), OnOffText(m_bHeaterControlEnable[i]));
        SetDlgItemText(static_cast<int>(kTemperatures[i]), TenthsText(m_nHeaterControlTemperature[i]));
    }
}

void CHeaterControlDlg::OnBnClickedHeater(UINT nID)
{
    for (int i = 0; i < kShownHeads; ++i) {
        if (kToggles[i] == nID) {
            // The flag changes first, since the new caption is made from it.
            ToggleHeadFlag(m_bHeaterControlEnable[i]);
            SetDlgItemText(static_cast<int>(nID), OnOffText(m_bHeaterControlEnable[i]));
        } else if (kTemperatures[i] == nID) {
            // The sixth head's title follows the ink kind at the moment of the click.
            Host().KeyPadInput(TemperatureTitle(i), &m_nHeaterControlTemperature[i], kTemperatureMin, kTemperatureMax,
                               GetDlgItem(static_cast<int>(nID)), kDegreeUnit, 1);
        }
    }
}

bool EditHeaters(int (&abHeaterControlEnable)[kHeadArrayEntries], int (&anHeaterControlTemperature)[kHeadArrayEntries])
{
    CHeaterControlDlg dlg;
    // Whole arrays are copied, not just the shown heads, so that copying them back leaves the
    // other elements as they were.
    std::copy(std::begin(abHeaterControlEnable), std::end(abHeaterControlEnable), dlg.m_bHeaterControlEnable);
    std::copy(std::begin(anHeaterControlTemperature), std::end(anHeaterControlTemperature),
              dlg.m_nHeaterControlTemperature);
    if (dlg.DoModal() != IDOK)
        return false;
    std::copy(std::begin(dlg.m_bHeaterControlEnable), std::end(dlg.m_bHeaterControlEnable), abHeaterControlEnable);
    std::copy(std::begin(dlg.m_nHeaterControlTemperature), std::end(dlg.m_nHeaterControlTemperature),
              anHeaterControlTemperature);
    return true;
}
