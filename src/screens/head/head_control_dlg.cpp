/*
 * Edits the on/off flags of the eight colour heads in a small dialog. EditHeadControl copies the
 * caller's flags in, runs the dialog and copies them back only on OK. Each button press flips a
 * flag in the dialog's copy and rewrites that button's text. The arrays of toggle and label ids
 * share the head order, so one index links flag, button and label.
 */
#include "screens/head/head_control_dlg.h"

#include "screens/head/head_colours.h"
#include "text/texts.h"

#include <algorithm>

namespace {

// Left to right: Y, R, O, M, K, B, Gy, C.
constexpr UINT kToggles[kShownHeads] = {1785, 1789, 1786, 1790, 1787, 1791, 1788, 1792};
// Only positions 2 and 5 have ids of their own, since those are the two labels ShowHeadLabels
// writes at opening.
constexpr UINT kLabels[kShownHeads]
    = {IDC_STATIC, IDC_STATIC, IDC_HEAD_CONTROL_LABEL_O, IDC_STATIC, IDC_STATIC, IDC_HEAD_CONTROL_LABEL_B,
       IDC_STATIC, IDC_STATIC};

constexpr short kWidth = 316;
constexpr short kLeft = 66;
constexpr short kPitch = 31;

DialogTemplate HeadControlTemplate()
{
    DialogTemplate t{.id = IDD_HEAD_CONTROL_DLG,
                     .captionText = g_strHeadControl,
                     .cx = kWidth,
                     .cy = 78,
                     .swallowEnterEscape = true};
    t.controls.push_back(LTEXT(g_strHeadControl, IDC_HEAD_CONTROL_LABEL, 7, 29, 56, 12));
    for (int i = 0; i < kShownHeads; ++i) {
        // Columns start at 66 + 31 * i; the last starts at 283 and ends at 312, just inside the
        // width of 316.
        const auto x = static_cast<short>(kLeft + kPitch * i);
        t.controls.push_back(HeadColourLabel(i, kLabels[i], x, 8, 29, 10));
        t.controls.push_back(PUSHBUTTON("ON", kToggles[i], x, 22, 29, 22).Dynamic());
    }
    t.controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 93, 54, 60, 18));
    t.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 163, 54, 60, 18));
    return t;
}

const DialogTemplateRegistrar kRegisterHeadControl(HeadControlTemplate());

} // namespace

CHeadControlDlg::CHeadControlDlg(CWnd* pParent) : CDialog(IDD_HEAD_CONTROL_DLG, pParent)
{
}

const MessageMap* CHeadControlDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The range covers exactly the eight ids in kToggles, which are consecutive but not in
        // head order.
        ON_CONTROL_RANGE<&CHeadControlDlg::OnBnClickedToggle>(BN_CLICKED, 1785, 1792),
    });
    return &map;
}

BOOL CHeadControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateControls();
    ShowHeadLabels(*this, IDC_HEAD_CONTROL_LABEL_O, IDC_HEAD_CONTROL_LABEL_B);
    return TRUE;
}

void CHeadControlDlg::UpdateControls()
{
    // Only the first kShownHeads flags have a button; further entries of the array pass through
    // the dialog unchanged.
    for (int i = 0; i < kShownHeads; ++i)
        SetDlgItemText(static_cast<int>(kToggles[i]), OnOffText(m_bHeadControl[i]));
}

void CHeadControlDlg::OnBnClickedToggle(UINT nID)
{
    for (int i = 0; i < kShownHeads; ++i) {
        if (kToggles[i] != nID)
            continue;
        ToggleHeadFlag(m_bHeadControl[i]);
        SetDlgItemText(static_cast<int>(nID), OnOffText(m_bHeadControl[i]));
    }
}

bool EditHeadControl(int (&abHeadControl)[kHeadArrayEntries])
{
    CHeadControlDlg dlg;
    // The whole array is copied in both directions, so m_bHeadControl must have the same length as
    // the caller's array.
    std::copy(std::begin(abHeadControl), std::end(abHeadControl), dlg.m_bHeadControl);
    if (dlg.DoModal() != IDOK)
        return false;
    std::copy(std::begin(dlg.m_bHeadControl), std::end(dlg.m_bHeadControl), abHeadControl);
    return true;
}
