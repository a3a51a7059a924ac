/*
 * Runs one row of an output table in two stages driven by the step timer. The first tick looks up
 * m_nMode, labels the dialog, writes the switch-on block and enables the button. Later ticks do
 * nothing until the button has set m_bStopRequest; the next one then writes the switch-off and
 * closes the dialog by its result. The button handler sends nothing itself, so the writes to the
 * controller come from RunStep and its helper SwitchOff.
 */
#include "screens/machine/takeup_wait_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"

#include <chrono>
#include <thread>

namespace {

constexpr UINT IDC_TAKEUP_STOP = 1655;
constexpr UINT IDC_TAKEUP_COMMAND = 1192;
constexpr BYTE kWinderStop = 4;
constexpr auto kWinderSettle = std::chrono::milliseconds(300);

// The texts are the output's own names, the same in every language.
const WaitDialogRegistrar kRegisterTakeupWait({
    .id = IDD_TAKEUP_WAIT_DLG,
    .captionText = kDynamicCaption,
    .controls
    = {WaitText("Command", IDC_TAKEUP_COMMAND), PUSHBUTTON("Wait", IDC_TAKEUP_STOP, 50, 46, 60, 20).Dynamic()},
});

enum class OutputKind { Motor, Lamp, Buzzer };

} // namespace

struct TakeupOutput {
    int nMode;
    const char* pszTitle;
    const char* pszButton;
    OutputKind kind;
    int nByte; // the byte set to switch it on: the motion code of a motor, the lamp's byte
};

namespace {

// The meaning of the last column depends on the kind: for a motor it is the value to write, for a
// lamp the position of the byte to set. The buzzer does not use it.
constexpr TakeupOutput kOutputs[] = {
    {TAKEUP_WINDER_CW, "Winder CW", "STOP", OutputKind::Motor, 0},
    {TAKEUP_WINDER_CCW, "Winder CCW", "STOP", OutputKind::Motor, 1},
    {TAKEUP_UNWINDER_CW, "Unwinder CW", "STOP", OutputKind::Motor, 2},
    {TAKEUP_UNWINDER_CCW, "Unwinder CCW", "STOP", OutputKind::Motor, 3},
    {TAKEUP_LAMP_RED, "Tower Lamp RED", "OFF", OutputKind::Lamp, 0},
    {TAKEUP_LAMP_ORANGE, "Tower Lamp ORANGE", "OFF", OutputKind::Lamp, 1},
    {TAKEUP_LAMP_BLUE, "Tower Lamp BLUE", "OFF", OutputKind::Lamp, 2},
    {TAKEUP_LAMP_GREEN, "Tower Lamp GREEN", "OFF", OutputKind::Lamp, 3},
    {TAKEUP_BUZZER, "BUZZER", "OFF", OutputKind::Buzzer, 0},
};

// Returns a pointer into the constant table, or null for a mode without a row, such as the default
// 0.
const TakeupOutput* FindOutput(int nMode)
{
    for (const TakeupOutput& output : kOutputs)
        if (output.nMode == nMode)
            return &output;
    return nullptr;
}

// Winder CCW puts the value 1 into byte 1 of its block, while Tower Lamp BLUE puts the value 1
// into byte 2.
RegisterBlock SwitchOnBlock(const TakeupOutput& output)
{
    switch (output.kind) {
    case OutputKind::Motor: return RegisterBlock(REG_WINDER_MOTOR, 4).Put8(1, output.nByte);
    case OutputKind::Lamp: return RegisterBlock(REG_TOWER_LAMP, 4).Put8(output.nByte, 1);
    case OutputKind::Buzzer: break;
    }
    return RegisterBlock(REG_BUZZER, 4).Put8(0, 1);
}

} // namespace

CTakeupWaitDlg::CTakeupWaitDlg(CWnd*) : CWaitStepDlg(IDD_TAKEUP_WAIT_DLG)
{
}

const MessageMap* CTakeupWaitDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CTakeupWaitDlg::OnBnClickedStop>(IDC_TAKEUP_STOP),
    });
    return &map;
}

void CTakeupWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAKEUP_COMMAND, m_strCommand);
}

void CTakeupWaitDlg::InitSteps()
{
    m_bStopRequest = 0;
    // The button stays disabled until the first step has run, so a stop cannot be requested before
    // the switch-on was tried.
    GetDlgItem(IDC_TAKEUP_STOP)->EnableWindow(FALSE);
}

void CTakeupWaitDlg::OnBnClickedStop()
{
    m_bStopRequest = 1;
    // One request is enough; a second click before the next tick would add nothing.
    GetDlgItem(IDC_TAKEUP_STOP)->EnableWindow(FALSE);
}

void CTakeupWaitDlg::RunStep()
{
    // A mode outside the table has nothing to switch: the stop only ends the dialog.
    const TakeupOutput* pOutput = FindOutput(m_nMode);
    if (m_nStep == 0) {
        if (pOutput) {
            SetWindowText(pOutput->pszTitle);
            SetDlgItemText(IDC_TAKEUP_COMMAND, pOutput->pszTitle);
            SetDlgItemText(IDC_TAKEUP_STOP, pOutput->pszButton);
            // A refused switch-on is not looked at: the operator still switches it off.
            Protocol().WriteBlock(SwitchOnBlock(*pOutput));
        }
        // The step moves on even without a table row, so that the button becomes usable and the
        // dialog can be closed.
        m_nStep = 1;
        GetDlgItem(IDC_TAKEUP_STOP)->EnableWindow(TRUE);
        return;
    }
    if (m_bStopRequest != 1)
        return;
    if (pOutput)
        SwitchOff(*pOutput);
    else
        OnOK();
}

void CTakeupWaitDlg::SwitchOff(const TakeupOutput& output)
{
    // Stays in force unless a case below stores a write's result, so it would lead to Cancel.
    TransactionResult result = TRANSACTION_NOT_SENT;
    switch (output.kind) {
    case OutputKind::Motor:
        // This result is not kept: OK or Cancel follows from the options write below.
        Protocol().WriteBlock(RegisterBlock(REG_WINDER_MOTOR, 4).Put8(1, kWinderStop));
        // The motor comes to rest before the options block (winder mode and directions) follows.
        std::this_thread::sleep_for(kWinderSettle);
        result = Protocol().WriteBlock(BuildMachineOptions(AppliedMachineOptions(Host())));
        break;
    // The lamp and the buzzer are switched off by the same register block as before, this time
    // with no byte set.
    case OutputKind::Lamp: result = Protocol().WriteBlock(RegisterBlock(REG_TOWER_LAMP, 4)); break;
    case OutputKind::Buzzer: result = Protocol().WriteBlock(RegisterBlock(REG_BUZZER, 4)); break;
    }
    if (result == TRANSACTION_REPLIED)
        OnOK();
    else
        OnCancel();
}
