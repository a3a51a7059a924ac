#include "screens/calibration/calib_print_setup.h"

#include "link/parameter_blocks.h"
#include "print/engine/nozzle_count_tables.h"
#include "platform/message_box.h"
#include "screens/host/screen_host.h"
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

int Refuse(const char* const* pszMessage)
{
    AfxMessageBox(pszMessage[g_nLanguage], MB_OK);
    return -1;
}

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

int CheckNoOtherPrint()
{
    if (Host().PrintTab().m_bPrintRunning == 1 || Host().JobTab().m_bJobActive == 1)
        return Refuse(g_strAnotherPrintRunning);
    return 0;
}

int CheckMachineReadyToPrint(bool bWinderAnswered)
{
    const CMachineStatus& m = Machine();
    if (m.m_bWinderManual != 0 && !bWinderAnswered &&
        !AskYesNo(CString("\r\n") + g_strWinderNotAutoMode[g_nLanguage] + "\r\n" + g_strDoYouWantPrint[g_nLanguage]))
        return -1;
    if (m.m_bHeadUp != 0)
        return Refuse(g_strHeadUpState);
    if (Host().ShipTab().m_nSafetySensor != 0 && m.m_bCoverOpen != 0) {
        Host().WriteLog("Cover Opened\n");
        return Refuse(g_strCoverOpened);
    }
    if (m.m_bCtrlPauseReq != 0)
        return Refuse(g_strPauseSwitchPressed);
    if (Host().IsWasteTankFull() != 0)
        return Refuse(g_strWasteTankFull);
    if (m.m_ErrorWord != 0)
        return Refuse(g_strPleaseClearError);
    return 0;
}

int ConfirmStopPrint()
{
    if (!AskYesNo(g_strPrintingCancel[g_nLanguage]))
        return kNotStopped;
    return Host().RunPrintCancelWait(1, kAbortModeCalibration) == IDOK ? kStopped : kNotStopped;
}
