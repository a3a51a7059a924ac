/*
 * Sends a job's print parameters to the controller in a fixed sequence, one step for each RunStep
 * call. The table in RunStep names the work of a step and the step that follows; the Send methods
 * build register blocks from the host's settings and from g_printTab, so the job's values must be
 * in g_printTab before the dialog runs. A write that is not confirmed stops the sequence.
 */
#include "screens/jobs/print_param_wait_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

#include <initializer_list>

namespace {

const WaitDialogRegistrar kRegisterPrintParamWait({
    .id = IDD_PRINT_PARAM_WAIT_DLG,
    .captionText = g_strSendingPrintParameters,
    .controls = {WaitText(g_strWait)},
});

// The same initialisation block is written this many times, and each write must be confirmed.
constexpr int kDataPathInitWrites = 3;
constexpr int kStepDone = 10;
constexpr int kStepFailed = 100;

// The steps in order: the work of each (none for the empty step) and the step after it.
struct ParamStep {
    int nStep;
    int (CPrintParamWaitDlg::*pfnWork)();
    int nNext;
};

int WriteAll(std::initializer_list<RegisterBlock> blocks)
{
    // Blocks go out in list order, so a failure leaves the earlier ones written on the controller.
    for (const RegisterBlock& b : blocks)
        if (Protocol().WriteBlock(b) != TRANSACTION_REPLIED)
            return -1;
    return 0;
}

} // namespace

CPrintParamWaitDlg::CPrintParamWaitDlg(CWnd*) : CWaitStepDlg(IDD_PRINT_PARAM_WAIT_DLG)
{
}

int CPrintParamWaitDlg::InitDataPathOfNewJob()
{
    if (m_bInitDataPath != 1)
        return 0;
    // Cleared before the write, so the request is spent even when sending fails.
    m_bInitDataPath = 0;
    return SendDataPathInit();
}

void CPrintParamWaitDlg::RunStep()
{
    // From step 0 the path is 0, 1, 2, 3, 10: the fifth call ends the dialog with OK. Step 2 has
    // no work and just takes up one call.
    static constexpr ParamStep kSteps[] = {
        {0, &CPrintParamWaitDlg::InitDataPathOfNewJob, 1},
        {1, &CPrintParamWaitDlg::SendPrintParams, 2},
        {2, nullptr, 3},
        {3, &CPrintParamWaitDlg::SendHeadTables, kStepDone},
    };
    if (m_nStep == kStepDone) {
        OnOK();
        return;
    }
    if (m_nStep == kStepFailed) {
        OnCancel();
        return;
    }
    for (const ParamStep& s : kSteps) {
        if (s.nStep != m_nStep)
            continue;
        m_nStep = s.nNext;
        if (s.pfnWork && (this->*s.pfnWork)() != 0) {
            AfxMessageBox(g_strPleaseRetryPrinting[g_nLanguage], MB_OK);
            OnCancel();
            // Replaces the next step set above, so a further call cancels again and does not carry
            // on with the sequence.
            m_nStep = kStepFailed;
        }
        return;
    }
}

int CPrintParamWaitDlg::SendDataPathInit()
{
    for (int i = 0; i < kDataPathInitWrites; ++i)
        if (Protocol().WriteBlock(BuildDataPathInit()) != TRANSACTION_REPLIED)
            return -1;
    return 0;
}

int CPrintParamWaitDlg::SendPrintParams()
{
    CScreenHost& host = Host();
    if (WriteAll({BuildPrintFrequency(AppliedPrintFrequencies(host), host.ShipTab().m_nMaxDrop == 1)}) != 0)
        return -1;
    // Done after the frequency is confirmed and before the job's parameters are built.
    SetNozzleCountTables(g_nPrintMode == 200);
    const PrintTabJobValues& tab = g_printTab;
    JobPrintParamValues v;
    v.m_nCalibCSpeed = host.CalibrationTab().m_nCalibCSpeed;
    v.m_nCalibFSpeed = host.CalibrationTab().m_nCalibFSpeed;
    v.m_nRtlLeftMargin = tab.m_nRtlLeftMargin;
    v.m_nRtlTopMargin = tab.m_nRtlTopMargin;
    v.m_nRtlRightMargin = tab.m_nRtlRightMargin;
    v.nPrintDirection = tab.m_ripFileC1A.m_nPrintDir;
    v.nPrintMode = g_nPrintMode;
    v.m_nColorBandMargin = tab.m_nColorBandMargin;
    // Byte 0 of the data type is 1 in print mode 200 and 0 in the other modes, the same test that
    // selects the nozzle count tables.
    return WriteAll({RegisterBlock(REG_JOB_DATA_TYPE, 4).Put8(0, g_nPrintMode == 200 ? 1 : 0), BuildJobPrintParams(v)});
}

int CPrintParamWaitDlg::SendHeadTables()
{
    CScreenHost& host = Host();
    // Filled once and used for both head tables A and B, so the two agree.
    int anCalibration[kCalibrationEntries] = {};
    AppliedCalibrationEntries(host, anCalibration);
    return WriteAll({BuildPrintHeadTableA(anCalibration, true), BuildPrintHeadTableB(anCalibration, true),
                     BuildPrintHeadTableC(host.AdjustmentTab().m_nFeedApplied, true),
                     BuildLinearFeedCompen(AppliedLinearFeedCompen(host), host.ShipTab().m_nCalibValue, true)});
}
