/*
 * Puts the slant, level and feed prints and the digital I/O test on one page. The four print
 * buttons share a handler that looks up the pressed id in a table and runs the calibration print
 * from it, while the I/O test opens its own modal dialog.
 */
#include "screens/calibration/calib_factory_tab.h"

#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_launch.h"
#include "screens/host/controller_press.h"
#include "screens/machine/di_do_test_dlg.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_FACTORY_PATTERN_GROUP = 1405;
constexpr UINT IDC_FACTORY_TEST_GROUP = 1382;
// The feed compensation prints of this page use set 0 (600 dpi normal), a one-pass mode.
constexpr int kFeedCompensationPasses = 1;

const PageTemplateRegistrar kRegisterCalibFactoryTab({
    .id = IDD_CALIB_FACTORY_TAB,
    .cx = 330,
    .cy = 110,
    .controls = {
        GROUPBOX(g_strPattern, IDC_FACTORY_PATTERN_GROUP, 5, 4, 110, 100),
        PUSHBUTTON(g_strSlantLevel, IDC_FACTORY_SLANT_LEVEL, 15, 20, 90, 34),
        PUSHBUTTON(g_strLevel, IDC_FACTORY_LEVEL, 15, 62, 90, 34),
        GROUPBOX(g_strTest_2, IDC_FACTORY_TEST_GROUP, 125, 4, 200, 100),
        PUSHBUTTON(g_strDiDoTest, IDC_FACTORY_DIDO_TEST, 135, 20, 85, 34),
        PUSHBUTTON("Feed Test", IDC_FACTORY_FEED_TEST, 230, 20, 85, 34).Kept(),
        PUSHBUTTON("Feed Apply", IDC_FACTORY_FEED_APPLY, 230, 62, 85, 34).Kept(),
    },
});

// One row for each print button: its id, the number of its print and its title. An id in the
// handler's range needs a row here.
const CalibPrintButton kFactoryPrints[] = {
    {IDC_FACTORY_SLANT_LEVEL, 11, g_strSlantLevel},
    {IDC_FACTORY_LEVEL, 12, g_strLevel},
    {IDC_FACTORY_FEED_TEST, 18, g_strFeedTest},
    {IDC_FACTORY_FEED_APPLY, 19, g_strFeedApply},
};

} // namespace

CCalibFactoryTab::CCalibFactoryTab(CWnd* pParent) : CDialog(IDD_CALIB_FACTORY_TAB, pParent)
{
}

const MessageMap* CCalibFactoryTab::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The print range runs from 1310 to 1313. The I/O test, at 1309, lies just below it and
        // keeps its own entry; a new id inside the range would go to OnBnClickedPrint.
        ON_CONTROLLER_CLICKED<&CCalibFactoryTab::OnBnClickedDiDoTest>(IDC_FACTORY_DIDO_TEST),
        ON_CONTROL_RANGE<&CCalibFactoryTab::OnBnClickedPrint>(BN_CLICKED, IDC_FACTORY_SLANT_LEVEL,
                                                              IDC_FACTORY_FEED_APPLY),
    });
    return &map;
}

void CCalibFactoryTab::OnBnClickedDiDoTest()
{
    CDiDoTestDlg dlg;
    dlg.DoModal();
}

void CCalibFactoryTab::OnBnClickedPrint(UINT nID)
{
    // The callback sets the pass mode on the print dialog, and it is passed along whichever of the
    // four buttons was pressed.
    RunCalibPrintButton(kFactoryPrints, nID, [](CCalibPrintDlg& dlg) { dlg.m_nPassMode = kFeedCompensationPasses; });
}
