// Every dialog of the head mechanics and per-head screens as a PNG, in English and in
// Korean, with a few of their texts checked in Korean.

#include "head_screen_fixture.h"

#include "screens/head/head_control_dlg.h"
#include "screens/head/head_gap_0_ref_dlg.h"
#include "screens/head/head_gap_0_ref_read_wait_dlg.h"
#include "screens/head/head_gap_end_wait_dlg.h"
#include "screens/head/head_gap_move_gap_wait_dlg.h"
#include "screens/head/head_gap_ref_wait_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_gap_set_wait_dlg.h"
#include "screens/head/head_temp_low_wait_dlg.h"
#include "screens/head/head_temp_volt_disp_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/head/head_up_wait_dlg.h"
#include "screens/head/head_volt_adjust_dlg.h"
#include "screens/head/head_volt_calib_dlg.h"
#include "screens/head/heater_control_dlg.h"
#include "screens/head/home_check_dlg.h"
#include "screens/head/home_cover_dlg.h"

#include <memory>

namespace {

using namespace headtest;

// Holds a factory instead of a dialog, so that each language gets a newly made one.
struct PictureCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
};

// Returns a function that builds the dialog, not the dialog itself, so nothing is constructed
// while the table below is initialized. Dlg must have a default constructor and derive from
// CDialog.
template <class Dlg>
std::function<std::unique_ptr<CDialog>()> Make()
{
    return [] { return std::make_unique<Dlg>(); };
}

// The name becomes the start of the picture's name, so two entries must not share one. The last
// entry has its own lambda because that dialog is constructed with a callable, here one that
// returns 0, which Make cannot pass.
const PictureCase kPictures[] = {
    {"head_volt_adjust", Make<CHeadVoltAdjustDlg>()},
    {"head_control", Make<CHeadControlDlg>()},
    {"heater_control", Make<CHeaterControlDlg>()},
    {"head_gap_set", Make<CHeadGapSetDlg>()},
    {"head_gap_set_wait", Make<CHeadGapSetWaitDlg>()},
    {"head_gap_move_gap_wait", Make<CHeadGapMoveGapWaitDlg>()},
    {"head_gap_end_wait", Make<CHeadGapEndWaitDlg>()},
    {"head_up_wait", Make<CHeadUpWaitDlg>()},
    {"head_gap_0_ref", Make<CHeadGap0RefDlg>()},
    {"head_gap_ref_wait", Make<CHeadGapRefWaitDlg>()},
    {"head_gap_0_ref_read_wait", Make<CHeadGap0RefReadWaitDlg>()},
    {"head_up_dn_wait", Make<CHeadUpDnWaitDlg>()},
    {"home_check", Make<CHomeCheckDlg>()},
    {"home_cover", Make<CHomeCoverDlg>()},
    {"head_volt_calib", Make<CHeadVoltCalibDlg>()},
    {"head_temp_volt_disp", Make<CHeadTempVoltDispDlg>()},
    {"head_temp_low_wait", [] { return std::make_unique<CHeadTempLowWaitDlg>([] { return 0; }); }},
};

TEST_F(HeadScreenTest, EveryDialogInEnglishAndKorean)
{
    for (const PictureCase& c : kPictures) {
        for (int nLanguage : {0, 1}) {
            // Set before the dialog is made, so that both its construction and its opening see the
            // language.
            g_nLanguage = nLanguage;
            std::unique_ptr<CDialog> dlg = c.make();
            // Drawn as it opens, before its first step.
            Run(*dlg, [&](CDialog& d) {
                Picture(d, std::string(c.name) + (nLanguage == 0 ? "_en" : "_ko"));
                // Closing from inside the callback keeps the dialog from going on to its work with
                // the controller, so no registers need to be scripted for these screens.
                d.EndDialog(IDCANCEL);
            });
        }
    }
}

TEST_F(HeadScreenTest, TheHeadGapScreenSpeaksKorean)
{
    g_nLanguage = 1;
    CHeadGapSetDlg dlg;
    CString strCaption, strMove, strDown, strOk;
    // The texts are copied while the window exists and compared after it has closed.
    Run(dlg, [&](CDialog& d) {
        d.GetWindowText(strCaption);
        strMove = TextOf(d, IDC_HEAD_BASE_MOVE);
        strDown = TextOf(d, IDC_HEAD_GAP_DOWN_GAP_SET);
        strOk = TextOf(d, IDOK);
        d.EndDialog(IDCANCEL);
    });
    // Index 1 is the Korean entry, matching g_nLanguage. Comparing with the text tables means a
    // reworded translation does not break the test, while a control left in English does.
    EXPECT_EQ(strCaption, g_strHeadGapSet[1]);
    EXPECT_EQ(strMove, g_strMove[1]);
    EXPECT_EQ(strDown, g_strDownGapSet[1]);
    EXPECT_EQ(strOk, g_strOk[1]);
}

} // namespace
