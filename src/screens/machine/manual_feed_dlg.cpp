/*
 * Lets the operator enter a feed distance in one of three units and start a feed move with it. The
 * number and the unit index are kept apart, and they are multiplied into micrometres only when the
 * move starts. UpdateFeedDisplay refreshes both button texts and also the limits used by the key
 * pad, so it has to run after every change of unit.
 */
#include "screens/machine/manual_feed_dlg.h"

#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/machine/feed_move_wait_dlg.h"
#include "text/texts.h"

#include <algorithm>

namespace {

constexpr UINT IDC_FEED_DISTANCE_LABEL = 1585;

struct FeedUnit {
    int nMin;
    int nMax;
    const char* pszText;
    int nMicrometres;
};

// The key pad's limits keep every distance within +-10,000,000 um. The micrometre minimum is
// -1,000,000, not -10,000,000.
constexpr FeedUnit kFeedUnits[] = {
    {-1'000'000, 10'000'000, "[um]", 1},
    {-10'000, 10'000, "[mm]", 1'000},
    {-10, 10, "[m]", 1'000'000},
};

// An index other than 1 or 2 gives the micrometre entry, so the table is not read out of bounds.
const FeedUnit& UnitOf(int nUnit)
{
    return kFeedUnits[nUnit == 1 || nUnit == 2 ? nUnit : 0];
}

const DialogTemplateRegistrar kRegisterManualFeed({
    .id = IDD_MANUAL_FEED_DLG,
    .captionText = g_strManualFeed,
    .cx = 160,
    .cy = 100,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT(g_strFeedDistance, IDC_FEED_DISTANCE_LABEL, 8, 12, 144, 12),
        PUSHBUTTON("", IDC_MANUAL_FEED_VALUE, 8, 28, 92, 20).Dynamic(),
        PUSHBUTTON("", IDC_MANUAL_FEED_UNIT, 104, 28, 48, 20).Dynamic(),
        PUSHBUTTON(g_strFeedMove, IDC_MANUAL_FEED_MOVE, 8, 52, 144, 20),
        DEFPUSHBUTTON(g_strOk, IDOK, 8, 76, 70, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 82, 76, 70, 18),
    },
});

} // namespace

CManualFeedDlg::CManualFeedDlg(CWnd* pParent) : CDialog(IDD_MANUAL_FEED_DLG, pParent)
{
}

const MessageMap* CManualFeedDlg::GetMessageMap() const
{
    // Feed Move alone is bound through ON_CONTROLLER_CLICKED; the other two buttons change only
    // this dialog's own entry.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CManualFeedDlg::OnBnClickedFeedDistance>(IDC_MANUAL_FEED_VALUE),
        ON_CONTROLLER_CLICKED<&CManualFeedDlg::OnBnClickedFeedMove>(IDC_MANUAL_FEED_MOVE),
        ON_BN_CLICKED<&CManualFeedDlg::OnBnClickedUnit>(IDC_MANUAL_FEED_UNIT),
    });
    return &map;
}

// Each opening starts at 0 um, so a value or unit set before DoModal is lost.
BOOL CManualFeedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nFeedValue = 0;
    m_nFeedUnit = 0;
    UpdateFeedDisplay();
    return TRUE;
}

void CManualFeedDlg::UpdateFeedDisplay()
{
    CString strValue;
    strValue.Format("%d", m_nFeedValue);
    SetDlgItemText(IDC_MANUAL_FEED_VALUE, strValue);
    const FeedUnit& unit = UnitOf(m_nFeedUnit);
    m_nFeedMin = unit.nMin;
    m_nFeedMax = unit.nMax;
    SetDlgItemText(IDC_MANUAL_FEED_UNIT, unit.pszText);
}

// For example, 25 in millimetres gives 25 * 1,000 = 25,000. Within the unit limits the product is
// at most 10,000,000 in size, which fits an int.
int CManualFeedDlg::FeedDistanceMicrometres() const
{
    return m_nFeedValue * UnitOf(m_nFeedUnit).nMicrometres;
}

// The limits passed are those UpdateFeedDisplay stored for the current unit.
void CManualFeedDlg::OnBnClickedFeedDistance()
{
    Host().KeyPadInput(g_strFeedDistance[g_nLanguage], &m_nFeedValue, m_nFeedMin, m_nFeedMax,
                       GetDlgItem(IDC_MANUAL_FEED_VALUE), "", 0);
}

void CManualFeedDlg::OnBnClickedUnit()
{
    m_nFeedUnit = (m_nFeedUnit + 1) % 3;
    // The first call loads the new unit's limits, which the clamp below needs; the second shows
    // the clamped number. For example, 500 mm becomes 10 m, and the next press makes that 10 um.
    UpdateFeedDisplay();
    // The number stays as it is in the new unit, only kept within its limits.
    m_nFeedValue = std::max(std::min(m_nFeedValue, m_nFeedMax), m_nFeedMin);
    UpdateFeedDisplay();
}

void CManualFeedDlg::OnBnClickedFeedMove()
{
    // The distance must be set before DoModal, which runs the wait dialog to its end. Its result
    // is not used here.
    CFeedMoveWaitDlg dlg;
    dlg.m_nFeedDistance = FeedDistanceMicrometres();
    dlg.DoModal();
}
