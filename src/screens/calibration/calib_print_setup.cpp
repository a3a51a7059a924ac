#include "screens/calibration/calib_print_setup.h"

#include "link/parameter_blocks.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_output.h"
#include "screens/host/quit_print_stop.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "screens/host/screen_link.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <cstring>

namespace {

constexpr int kStopped = 1;
constexpr int kNotStopped = 7;
constexpr int kAbortModeCalibration = 1;

bool Write(const RegisterBlock& block)
{
    return Protocol().WriteBlock(block) == TRANSACTION_REPLIED;
}

PrintFrequencyValues FrequencyValues(const MainDialogSettings& s)
{
    return {
        .m_nPrintFrequency600DPINormal = s.m_nPrintFrequency600DPINormal,
        .m_nPrintFrequency600DPIInterleave = s.m_nPrintFrequency600DPIInterleave,
        .m_nPrintFrequency900DPINormal = s.m_nPrintFrequency900DPINormal,
        .m_nPrintFrequency900DPIInterleave = s.m_nPrintFrequency900DPIInterleave,
        .m_nPrintFrequency18pl600DPINormal = s.m_nPrintFrequency18pl600DPINormal,
        .m_nPrintFrequency18pl600DPIInterleave = s.m_nPrintFrequency18pl600DPIInterleave,
        .m_nPrintFrequency18pl900DPINormal = s.m_nPrintFrequency18pl900DPINormal,
        .m_nPrintFrequency18pl900DPIInterleave = s.m_nPrintFrequency18pl900DPIInterleave,
        .m_nFeedingMoveSpeed = s.m_nFeedingMoveSpeed,
    };
}

CalibPrintParamValues CalibParamValues()
{
    const CalibrationTabValues& c = Host().CalibrationTab();
    return {
        .m_nCalibCSpeed = c.m_nCalibCSpeed,
        .m_nCalibFSpeed = c.m_nCalibFSpeed,
        .m_nCalibLeftMargin = Host().AdjustmentTab().m_nRightMarginApplied,
        .m_nCalibTopMargin = c.m_nCalibTopMargin,
        .m_nCalibRightMargin = c.m_nCalibRightMargin,
    };
}

LinearFeedCompenValues CompenValues(const ShipTabValues& ship)
{
    LinearFeedCompenValues v;
    v.m_bFeedCompensationNotApply = ship.m_nFeedCompensationNotApply;
    std::memcpy(v.m_anCompDiffArea, ship.m_nCompensationDiffAreaUm, sizeof v.m_anCompDiffArea);
    std::memcpy(v.m_anCompRetryNumber, ship.m_nCompensationRetryNumber, sizeof v.m_anCompRetryNumber);
    std::memcpy(v.m_anCompFirstMinusValue, ship.m_nCompensationFirstMinusValue, sizeof v.m_anCompFirstMinusValue);
    std::memcpy(v.m_anCompMoreMoveMinus, ship.m_nCompensationMoreMoveMinus, sizeof v.m_anCompMoreMoveMinus);
    std::memcpy(v.m_anCompLessMoveMinus, ship.m_nCompensationLessMoveMinus, sizeof v.m_anCompLessMoveMinus);
    return v;
}

// The calibration table block: the horizontal half, then the bidirectional half.
void CalibrationEntries(const AdjustmentTabValues& a, int (&anEntries)[kCalibrationEntries])
{
    static_assert(sizeof a.m_nHoriApplied + sizeof a.m_nBidirApplied == sizeof anEntries);
    std::memcpy(anEntries, a.m_nHoriApplied, sizeof a.m_nHoriApplied);
    std::memcpy(anEntries + kCalibrationEntries / 2, a.m_nBidirApplied, sizeof a.m_nBidirApplied);
}

// The calibration print's checks, given whether the opener's check has answered the winder
// question already.
const ReadyCheck<const bool> kMachineReadyChecks[] = {
    {[](const bool& bWinderAnswered) { return Machine().m_bWinderManual != 0 && !bWinderAnswered; }, AskYesNo,
     WinderQuestion},
    {[](const bool&) { return Machine().m_bHeadUp != 0; }, RefuseWith, TextOf<g_strHeadUpState>},
    {[](const bool&) { return Host().ShipTab().m_nSafetySensor != 0 && Machine().m_bCoverOpen != 0; }, RefuseWith,
     TextOf<g_strCoverOpened>, "Cover Opened\n"},
    {[](const bool&) { return Machine().m_bCtrlPauseReq != 0; }, RefuseWith, TextOf<g_strPauseSwitchPressed>},
    {[](const bool&) { return Host().IsWasteTankFull() != 0; }, RefuseWith, TextOf<g_strWasteTankFull>},
    {[](const bool&) { return Machine().m_ErrorWord != 0; }, RefuseWith, TextOf<g_strPleaseClearError>},
};

} // namespace

int SendCalibPrintSetup()
{
    if (!Write(BuildPrintFrequency(FrequencyValues(Host().MainSettings()), Host().ShipTab().m_nMaxDrop != 0)))
        return -1;
    SetNozzleCountTables(false);
    if (!Write(RegisterBlock(REG_JOB_DATA_TYPE, 4)))
        return -1;
    if (!Write(BuildCalibPrintParams(CalibParamValues())))
        return -1;
    return 0;
}

int CalibPrintSetupStep2()
{
    return 0;
}

int IsHeadTempReady()
{
    return 1;
}

int SendHeadTables(int bHori, int bBidir, int bFeed)
{
    const AdjustmentTabValues& a = Host().AdjustmentTab();
    int anEntries[kCalibrationEntries];
    CalibrationEntries(a, anEntries);
    if (!Write(BuildPrintHeadTableA(anEntries, bHori != 0)))
        return -1;
    if (!Write(BuildPrintHeadTableB(anEntries, bBidir != 0)))
        return -1;
    if (!Write(BuildPrintHeadTableC(a.m_nFeedApplied, bFeed != 0)))
        return -1;
    const ShipTabValues& ship = Host().ShipTab();
    if (!Write(BuildLinearFeedCompen(CompenValues(ship), ship.m_nCalibValue, bFeed != 0)))
        return -1;
    return 0;
}

int CheckMachineReadyToPrint(bool bWinderAnswered)
{
    return RunReadyChecks(kMachineReadyChecks, bWinderAnswered);
}

int ConfirmStopPrint()
{
    if (!AskYesNo(g_strPrintingCancel[g_nLanguage]))
        return kNotStopped;
    return OpenScreen(kPrintCancelWaitOpener, 1, kAbortModeCalibration) == IDOK ? kStopped : kNotStopped;
}

void StopPatternPrintOnQuit()
{
    int& bPrinting = Host().CalibrationTab().m_bPatternPrinting;
    if (bPrinting == 0)
        return;
    bPrinting = 0;
    StopPrintForQuit(1, kAbortModeCalibration);
    g_printOutput.CancelJob(CPrintOutput::CancelNotice::kNone);
}
