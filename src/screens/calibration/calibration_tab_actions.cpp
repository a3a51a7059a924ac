// The calibration page's writes to the controller, its hand-overs to the calibration table,
// factory setup and head gap dialogs, and its press-and-hold motions.
#include "screens/calibration/calibration_tab.h"

#include "screens/calibration/calib_table_dlg.h"
#include "link/parameter_blocks.h"
#include "platform/message_box.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/hold_motion.h"
#include "screens/settings/factory_setup_dlg.h"

namespace {

// OnBnClickedMotionDefault uses this one number for both the acceleration and the deceleration
// time, so the two are equal after a reset; the feed pair below works the same way.
constexpr int kCarrTimeDefault = 300;
constexpr int kFeedTimeDefault = 240;

// The settings are saved before the write, and stay saved whatever the controller answers.
void SaveAndWrite(const RegisterBlock& block)
{
    Host().SaveSettings();
    // Only TRANSACTION_REPLIED counts as success; every other result shows "Write Fail".
    AfxMessageBox(Protocol().WriteBlock(block) == TRANSACTION_REPLIED ? "Write OK" : "Write Fail", MB_OK);
}

} // namespace

void CCalibrationTab::OnBnClickedSetFrequency()
{
    // The calibration page sets the 12 pl frequencies whatever the drop size.
    SaveAndWrite(BuildPrintFrequency(AppliedPrintFrequencies(Host()), false));
}

void CCalibrationTab::OnBnClickedSetMotion()
{
    SaveAndWrite(BuildMotionAccel(AppliedMotionAccel(Host())));
}

void CCalibrationTab::OnBnClickedMotionDefault()
{
    CalibrationTabValues& values = Host().CalibrationTab();
    values.m_nCarrAccelTime = kCarrTimeDefault;
    values.m_nCarrDecelTime = kCarrTimeDefault;
    values.m_nFeedAccelTime = kFeedTimeDefault;
    values.m_nFeedDecelTime = kFeedTimeDefault;
    // The defaults already stand in the host's shared values here, so the page can redraw before
    // the write below opens its message box.
    RefreshValues();
    // Motion Default therefore also saves the settings and writes to the controller at once, with
    // no second button press.
    OnBnClickedSetMotion();
}

void CCalibrationTab::OnBnClickedCalibTable()
{
    AdjustmentTabValues& adjustment = Host().AdjustmentTab();
    CCalibTableDlg dlg;
    dlg.FillFrom(adjustment);
    if (dlg.DoModal() == IDOK) {
        // The dialog's values go back to the adjustment tab only on OK; the page is then redrawn
        // to follow them.
        dlg.WriteTo(adjustment);
        RefreshValues();
    }
    // Runs after Cancel as well as after OK.
    Host().SaveSettings();
}

void CCalibrationTab::OnBnClickedFactorySet()
{
    RunFactorySetup();
}

void CCalibrationTab::OnBnClickedGapSet()
{
    RunHeadGapSetDlg();
}

void CCalibrationTab::OnBnClickedCarriageRelease()
{
    CCarriageRelDlg dlg;
    dlg.DoModal();
}

void CCalibrationTab::OnBnClickedHeadUpDown()
{
    RunHeadLiftToggle();
}

LRESULT CCalibrationTab::OnJogReverse(WPARAM, LPARAM)
{
    // Each of the four jog handlers passes its own message id, the motion wanted and the manual
    // motion flag as it is when the message arrives.
    RunHoldMotion(*this, WM_CALIB_JOG_REVERSE, kHoldMotionReverse, Host().ControlTab().m_bManualMotionOn);
    return 0;
}

LRESULT CCalibrationTab::OnJogReverseStop(WPARAM, LPARAM)
{
    // Both stop handlers ask for the same kHoldMotionStop; only the message id tells which
    // direction was released.
    RunHoldMotion(*this, WM_CALIB_JOG_REVERSE_STOP, kHoldMotionStop, Host().ControlTab().m_bManualMotionOn);
    return 0;
}

LRESULT CCalibrationTab::OnJogForward(WPARAM, LPARAM)
{
    RunHoldMotion(*this, WM_CALIB_JOG_FORWARD, kHoldMotionForward, Host().ControlTab().m_bManualMotionOn);
    return 0;
}

LRESULT CCalibrationTab::OnJogForwardStop(WPARAM, LPARAM)
{
    RunHoldMotion(*this, WM_CALIB_JOG_FORWARD_STOP, kHoldMotionStop, Host().ControlTab().m_bManualMotionOn);
    return 0;
}
