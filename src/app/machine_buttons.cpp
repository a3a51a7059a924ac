/*
 * Maps the main dialog's machine buttons to what they run. FindMachineButton looks a control ID up
 * in a constant table, whose row tells the caller when to refuse, what to log and when, and which
 * function to call; nothing here checks the refusal or writes the log itself.
 */
#include "app/machine_buttons.h"

#include "app/helmo_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_value_texts.h"
#include "screens/machine/belt_home_wait_dlg.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/spiral_wait_dlg.h"
#include "screens/machine/washing_wait_dlg.h"

namespace {

// The results of these dialogs are not used: each shows its own messages.
template <class Dlg>
void RunDialog(CHelmoDlg&)
{
    // A new dialog object for each press, so no member state is left over from the run before.
    Dlg dlg;
    dlg.DoModal();
}

void RunPurgePosition(CHelmoDlg&)
{
    CCleanGapSetWaitDlg dlg;
    dlg.m_nGapSetMode = 0;
    dlg.DoModal();
}

// The adjustment tab shows the head gap that OK set.
constexpr int kCurrentHeadGapEdit = 1009;

void RunHeadGapSet(CHelmoDlg& dlg)
{
    // Only OK changes the read-out; otherwise the old text stays. The edit's ID 1009 is also the
    // Spiral button's, but the two sit in different windows and do not clash.
    if (RunHeadGapSetDlg() == IDOK)
        dlg.m_tabAdjustment.SetDlgItemText(kCurrentHeadGapEdit, GapText(dlg.m_tabCalibration.m_nHeadGapSet));
}

// The user calibration page's Prime: its own readiness check, then the prime pattern.
void RunNozzleTest(CHelmoDlg& dlg)
{
    dlg.m_tabCalibration.m_pageUser.OnBnClickedPrime();
}

// The nozzle test has no log text, so its LogWhen has no effect.
constexpr MachineButton kMachineButtons[] = {
    {1006, ButtonRefusal::None, "Belt Cleaning.\n", LogWhen::After, RunDialog<CWashingWaitDlg>},
    {1004, ButtonRefusal::None, "Roller Up/Down.\n", LogWhen::Before, RunDialog<CRollerWaitDlg>},
    {1009, ButtonRefusal::None, "Spiral On/Off.\n", LogWhen::After, RunDialog<CSpiralWaitDlg>},
    {1617, ButtonRefusal::HeadSide, nullptr, LogWhen::Before, RunNozzleTest},
    {1011, ButtonRefusal::HeadSide, "Head Cleaning.\n", LogWhen::Before, RunDialog<CCleaningWaitDlg>},
    {1013, ButtonRefusal::HeadSide, "Purge Position.\n", LogWhen::Before, RunPurgePosition},
    {1014, ButtonRefusal::HeadSide, "Head Gap Set.\n", LogWhen::Before, RunHeadGapSet},
    {1026, ButtonRefusal::None, "Carriage Release.\n", LogWhen::Before, RunDialog<CCarriageRelDlg>},
    {1016, ButtonRefusal::None, "Belt Home.\n", LogWhen::Before, RunDialog<CBeltHomeWaitDlg>},
};

} // namespace

const MachineButton* FindMachineButton(UINT nButton)
{
    for (const MachineButton& button : kMachineButtons)
        if (button.nButton == nButton)
            return &button;
    // Panel buttons without a row, such as Abort (1017) and Pause (1018), end here.
    return nullptr;
}
