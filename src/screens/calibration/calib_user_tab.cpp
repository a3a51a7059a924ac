/*
 * Registers the operator's page and runs what its buttons start. A press on the page comes in
 * through the message map, and one from elsewhere through the registered opener and RunButton;
 * both end in the same two static methods. PrintPatternOf hands the button id to the print
 * launcher together with kUserPrints, while RunFeedCalibration runs a dialog on the feed values
 * held by the host and then saves the settings.
 */
#include "screens/calibration/calib_user_tab.h"

#include "screens/calibration/calib_print_launch.h"
#include "screens/calibration/feed_calib_dlg.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr short kButtonWidth = 96;
constexpr short kButtonHeight = 40;

// Places a button on a grid with gaps of 10. Column 2, row 1 gives x = 10 + 2 x 106 = 222 and y =
// 10 + 50 = 60, so the button ends at 318 and 100, inside the page of 330 by 110.
DialogControl PageButton(TextTable text, UINT nID, short nColumn, short nRow)
{
    return PUSHBUTTON(text, nID, static_cast<short>(10 + nColumn * (kButtonWidth + 10)),
                      static_cast<short>(10 + nRow * (kButtonHeight + 10)), kButtonWidth, kButtonHeight, BS_MULTILINE);
}

const PageTemplateRegistrar kRegisterCalibUserTab({
    .id = IDD_CALIB_USER_TAB,
    .cx = 330,
    .cy = 110,
    .controls = {
        PageButton(g_strPrime, IDC_CALIB_USER_PRIME, 0, 0),
        PageButton(g_strFeed, IDC_CALIB_USER_FEED, 1, 0),
        PageButton(g_strHorizontal, IDC_CALIB_USER_HORIZONTAL, 0, 1),
        PageButton(g_strBidirectional, IDC_CALIB_USER_BIDIRECTIONAL, 1, 1),
        PageButton(g_strBidirectionalInterleave, IDC_CALIB_USER_BIDIR_INTERLEAVE, 2, 1),
        PageButton(g_strHorizontalInterleave, IDC_CALIB_USER_HORI_INTERLEAVE, 2, 0),
    },
});

// Feed has no row here because it opens a dialog instead of printing a pattern.
const CalibPrintButton kUserPrints[] = {
    {IDC_CALIB_USER_PRIME, 1, g_strNozzleTest},
    {IDC_CALIB_USER_HORIZONTAL, 3, g_strHorizontal},
    {IDC_CALIB_USER_BIDIRECTIONAL, 7, g_strBidirectional},
    {IDC_CALIB_USER_BIDIR_INTERLEAVE, 8, g_strHighSpeedBidirectional_2},
    {IDC_CALIB_USER_HORI_INTERLEAVE, 4, g_strHorizontalInterleave_2},
};

// The lambda holds no page object, which works because RunButton and all it calls in this class
// are static.
const ScreenOpenerRegistrar kRegisterCalibUserButtonOpener(kCalibUserButtonOpener,
                                                           [](UINT nID) { CCalibUserTab::RunButton(nID); });

} // namespace

CCalibUserTab::CCalibUserTab(CWnd* pParent) : CDialog(IDD_CALIB_USER_TAB, pParent)
{
}

const MessageMap* CCalibUserTab::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedPrime>(IDC_CALIB_USER_PRIME),
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedFeed>(IDC_CALIB_USER_FEED),
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedHorizontal>(IDC_CALIB_USER_HORIZONTAL),
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedBidirectional>(IDC_CALIB_USER_BIDIRECTIONAL),
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedBidirectionalInterleave>(IDC_CALIB_USER_BIDIR_INTERLEAVE),
        ON_BN_CLICKED<&CCalibUserTab::OnBnClickedHorizontalInterleave>(IDC_CALIB_USER_HORI_INTERLEAVE),
    });
    return &map;
}

void CCalibUserTab::PrintPatternOf(UINT nButton)
{
    RunCalibPrintButton(kUserPrints, nButton);
}

// clang-format off
void CCalibUserTab::OnBnClickedPrime() { PrintPatternOf(IDC_CALIB_USER_PRIME); }
void CCalibUserTab::OnBnClickedHorizontal() { PrintPatternOf(IDC_CALIB_USER_HORIZONTAL); }
void CCalibUserTab::OnBnClickedBidirectional() { PrintPatternOf(IDC_CALIB_USER_BIDIRECTIONAL); }
void CCalibUserTab::OnBnClickedBidirectionalInterleave() { PrintPatternOf(IDC_CALIB_USER_BIDIR_INTERLEAVE); }
void CCalibUserTab::OnBnClickedHorizontalInterleave() { PrintPatternOf(IDC_CALIB_USER_HORI_INTERLEAVE); }

void CCalibUserTab::OnBnClickedFeed() { RunFeedCalibration(); }
// clang-format on

void CCalibUserTab::RunButton(UINT nID)
{
    // Feed is singled out first, since kUserPrints could not resolve its id.
    if (nID == IDC_CALIB_USER_FEED)
        RunFeedCalibration();
    else
        PrintPatternOf(nID);
}

void CCalibUserTab::RunFeedCalibration()
{
    // A reference to the host's own array, so both WriteTo calls below change the applied feed
    // values directly.
    int(&anFeedApplied)[kFeedModes] = Host().AdjustmentTab().m_nFeedApplied;
    CFeedCalibDlg dlg;
    dlg.FillFrom(anFeedApplied);
    int anKept[kFeedCalibPasses];
    // The copy has to be taken after FillFrom and before DoModal, while the dialog's array still
    // holds the values it was opened with.
    std::copy(std::begin(dlg.m_nPassFeedValue), std::end(dlg.m_nPassFeedValue), anKept);
    // On Cancel the values filled in go back, undoing what a print from the dialog applied.
    if (dlg.DoModal() == IDOK)
        CFeedCalibDlg::WriteTo(dlg.m_nPassFeedValue, anFeedApplied);
    else
        CFeedCalibDlg::WriteTo(anKept, anFeedApplied);
    // Runs after OK and Cancel alike, so the values put back on Cancel are saved too.
    Host().SaveSettings();
}
