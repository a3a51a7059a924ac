/*
 * Offers the one-colour full-size tests as a calibration page. Its two active buttons open the
 * same modal dialog and differ only in the flag they pass, 0 for normal and 1 for interleave.
 */
#include "screens/calibration/calib_fac2_tab.h"

#include "screens/calibration/bidir_full_size_dlg.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_FAC2_CALIB_CHECK_GROUP = 1406;

// Ids 1312 to 1314 also occur on factory page 1 and in the full-size dialog. Control ids need to
// be unique only within their own window, so these do not clash.
const PageTemplateRegistrar kRegisterCalibFac2Tab({
    .id = IDD_CALIB_FAC2_TAB,
    .cx = 330,
    .cy = 110,
    .controls = {
        GROUPBOX(g_strCalibCheck, IDC_FAC2_CALIB_CHECK_GROUP, 5, 4, 320, 100),
        PUSHBUTTON(g_strHorizontalFullSizeTest, IDC_FAC2_HORI_FULL_SIZE, 15, 30, 90, 40, BS_MULTILINE),
        PUSHBUTTON("Bidir. Hori.\n600 Normal", IDC_FAC2_BIDIR_HORI_NORMAL, 120, 30, 90, 40, BS_MULTILINE).Kept(),
        PUSHBUTTON("Bidir. Hori.\n600 Interleave", IDC_FAC2_BIDIR_HORI_INTERLEAVE, 225, 30, 90, 40, BS_MULTILINE)
            .Kept(),
    },
});

} // namespace

CCalibFac2Tab::CCalibFac2Tab(CWnd* pParent) : CDialog(IDD_CALIB_FAC2_TAB, pParent)
{
}

const MessageMap* CCalibFac2Tab::GetMessageMap() const
{
    // The horizontal full-size button has no entry here, in line with its being disabled in
    // OnInitDialog.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CCalibFac2Tab::OnBnClickedBidirHori600Normal>(IDC_FAC2_BIDIR_HORI_NORMAL),
        ON_BN_CLICKED<&CCalibFac2Tab::OnBnClickedBidirHori600Interleave>(IDC_FAC2_BIDIR_HORI_INTERLEAVE),
    });
    return &map;
}

BOOL CCalibFac2Tab::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The horizontal full-size test has no pattern of its own: shown, never pressed.
    GetDlgItem(IDC_FAC2_HORI_FULL_SIZE)->EnableWindow(FALSE);
    return TRUE;
}

// The full-size dialog's colour prints check the machine themselves.
void CCalibFac2Tab::OnBnClickedBidirHori600Normal()
{
    RunBidirFullSizeTest(0);
}

void CCalibFac2Tab::OnBnClickedBidirHori600Interleave()
{
    RunBidirFullSizeTest(1);
}
