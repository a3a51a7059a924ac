/*
 * Shows the head temperatures and refreshes them on each tick. RunStep reads the registers, copies
 * the reply into m_nTemp and has ShowValues write it to the buttons. The template and ShowValues
 * both work from kColumns, which ties a screen position to a button and an array element. The OK
 * and Cancel handlers only set m_bClose, which RunStep acts on.
 */
#include "screens/head/head_temp_volt_disp_dlg.h"

#include "link/register_map.h"
#include "screens/head/head_colours.h"
#include "screens/head/head_value_texts.h"
#include "text/texts.h"

#include <algorithm>

namespace {

constexpr BYTE kHeadTempReplyLength = 20;

// Left to right in head order; each button shows the element that holds its head.
struct TempColumn {
    // Only the O and B labels have ids of their own, because ShowHeadLabels is given those two;
    // the others share IDC_STATIC.
    UINT nLabel;
    UINT nButton;
    int nElement;
};
// The screen order differs from the order in m_nTemp: the second column is head R, whose value is
// in element 4, and the third is O in element 1.
constexpr TempColumn kColumns[kShownHeads] = {
    {IDC_STATIC, 1258, 0}, {IDC_STATIC, 1259, 4}, {IDC_HEAD_TEMP_LABEL_O, 1260, 1},
    {IDC_STATIC, 1263, 5}, {IDC_STATIC, 1262, 2}, {IDC_HEAD_TEMP_LABEL_B, 1265, 6},
    {IDC_STATIC, 1264, 3}, {IDC_STATIC, 1266, 7},
};

constexpr short kColumnLeft = 14;
constexpr short kColumnPitch = 37;
constexpr short kWidth = 320;

DialogTemplate HeadTempTemplate()
{
    DialogTemplate t{
        .id = IDD_HEAD_TEMP_VOLT_DISP_DLG,
        .captionText = g_strHeadTemperature,
        .cx = kWidth,
        .cy = 104,
        .swallowEnterEscape = true,
    };
    t.controls.push_back(GROUPBOX(g_strHeadTemperature_2, IDC_HEAD_TEMP_GROUP, 7, 5, kWidth - 14, 66));
    for (int i = 0; i < kShownHeads; ++i) {
        // The last column, i = 7, starts at 14 + 37 * 7 = 273 and ends at 306, inside the group
        // box, which ends at 313.
        const auto x = static_cast<short>(kColumnLeft + kColumnPitch * i);
        t.controls.push_back(HeadColourLabel(i, kColumns[i].nLabel, x, 20, 33, 12));
        t.controls.push_back(PUSHBUTTON("0.0", kColumns[i].nButton, x, 36, 33, 24).Dynamic());
    }
    t.controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 95, 78, 60, 20));
    t.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 165, 78, 60, 20));
    return t;
}

const DialogTemplateRegistrar kRegisterHeadTempVoltDisp(HeadTempTemplate());

} // namespace

CHeadTempVoltDispDlg::CHeadTempVoltDispDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_TEMP_VOLT_DISP_DLG)
{
}

const MessageMap* CHeadTempVoltDispDlg::GetMessageMap() const
{
    // Both buttons are mapped to handlers of this class, so a click sets the flag and does not
    // close the dialog at once.
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadTempVoltDispDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CHeadTempVoltDispDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CHeadTempVoltDispDlg::InitSteps()
{
    // Zeroed and shown first, so the buttons read 0.0 until the first reply.
    std::fill(std::begin(m_nTemp), std::end(m_nTemp), 0);
    ShowValues();
    m_bClose = 0;
    ShowHeadLabels(*this, IDC_HEAD_TEMP_LABEL_O, IDC_HEAD_TEMP_LABEL_B);
}

void CHeadTempVoltDispDlg::ShowValues()
{
    for (const TempColumn& c : kColumns)
        SetDlgItemText(static_cast<int>(c.nButton), TenthsText(m_nTemp[c.nElement]));
}

void CHeadTempVoltDispDlg::RunStep()
{
    // Tested before the read, so no further request is sent once a button was clicked.
    if (m_bClose) {
        OnOK();
        return;
    }
    if (Protocol().ReadRegister(REG_HEAD_TEMP_VOLT, kHeadTempReplyLength) != TRANSACTION_REPLIED) {
        OnCancel();
        return;
    }
    // The length comes from the reply array, so m_nTemp must have at least as many elements.
    std::copy(std::begin(Link().GetControlTabReplies().m_nHeadTemp),
              std::end(Link().GetControlTabReplies().m_nHeadTemp), std::begin(m_nTemp));
    ShowValues();
}

void CHeadTempVoltDispDlg::OnBnClickedOk()
{
    m_bClose = 1;
}

void CHeadTempVoltDispDlg::OnBnClickedCancel()
{
    m_bClose = 1;
}
