#include "screens/head/ink_pump_test_dlg.h"

#include "link/register_map.h"
#include "screens/head/head_letters.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/machine/belt_motion.h"

namespace {

constexpr UINT IDC_PUMP_OFF_C = IDC_PUMP_ON_Y + 2 * kColourHeads - 1;
constexpr UINT IDC_LABEL_O = 1808;
constexpr UINT IDC_LABEL_B = 1809;
constexpr int kLabelX = 8;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;

DialogControl PumpLabel(int nHead)
{
    const UINT nID = nHead == 2 ? IDC_LABEL_O : nHead == 5 ? IDC_LABEL_B : IDC_STATIC;
    DialogControl c
        = LTEXT(HeadLetter(nHead, 0), nID, kLabelX, static_cast<short>(kRowTop + 4 + kRowHeight * nHead), 24, 12);
    return nHead == 5 ? c.Dynamic() : c.Kept();
}

std::vector<DialogControl> PumpControls()
{
    std::vector<DialogControl> controls;
    for (int k = 0; k < kColourHeads; ++k) {
        const auto y = static_cast<short>(kRowTop + kRowHeight * k);
        controls.push_back(PumpLabel(k));
        controls.push_back(PUSHBUTTON("ON", IDC_PUMP_ON_Y + 2 * k, 40, y, 50, 18).Kept());
        controls.push_back(PUSHBUTTON("OFF", IDC_PUMP_ON_Y + 2 * k + 1, 96, y, 50, 18).Kept());
    }
    controls.push_back(DEFPUSHBUTTON("OK", IDOK, 48, kRowTop + kRowHeight * kColourHeads + 6, 60, 18).Kept());
    return controls;
}

const DialogTemplateRegistrar kRegisterInkPumpTest({
    .id = IDD_INK_PUMP_TEST_DLG,
    .caption = "Ink Pump Test",
    .captionText = kKeptCaption,
    .cx = 156,
    .cy = kRowTop + kRowHeight * kColourHeads + 32,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = PumpControls(),
});

} // namespace

CInkPumpTestDlg::CInkPumpTestDlg(CWnd*) : CWaitStepDlg(IDD_INK_PUMP_TEST_DLG)
{
}

const MessageMap* CInkPumpTestDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_RANGE<&CInkPumpTestDlg::OnBnClickedPump>(BN_CLICKED, IDC_PUMP_ON_Y, IDC_PUMP_OFF_C),
    });
    return &map;
}

void CInkPumpTestDlg::EnableButtons(BOOL bEnable)
{
    for (UINT nID = IDC_PUMP_ON_Y; nID <= IDC_PUMP_OFF_C; ++nID)
        GetDlgItem(nID)->EnableWindow(bEnable);
    GetDlgItem(IDOK)->EnableWindow(bEnable);
}

void CInkPumpTestDlg::InitSteps()
{
    EnableButtons(FALSE);
    m_nPumpBits = 0;
    m_bExit = 0;
    SetDlgItemText(IDC_LABEL_B, HeadLetter(5, Host().ShipTab().m_nKindOfInk));
}

void CInkPumpTestDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        // Every pump off before any button can be pressed.
        Protocol().WriteBlock(RegisterBlock(REG_INK_PUMP, 4));
        m_nStep = 1;
        EnableButtons(TRUE);
        break;
    default: {
        // The write pumps messages, so OK can come while it is pending: the branch is taken
        // before it, and a press during a write of the pump bits gets its zero on the next tick.
        const bool bExit = m_bExit != 0;
        const TransactionResult nResult
            = Protocol().WriteBlock(RegisterBlock(REG_INK_PUMP, 4).Put16(0, bExit ? 0 : m_nPumpBits));
        if (!bExit)
            break; // a failed write is repeated on the next tick
        if (nResult != TRANSACTION_REPLIED)
            ReportFailedStop("Ink Pump");
        EndDialog(m_nExitResult);
        break;
    }
    }
}

void CInkPumpTestDlg::OnBnClickedPump(UINT nID)
{
    const int nBit = 1 << ((nID - IDC_PUMP_ON_Y) / 2);
    if ((nID - IDC_PUMP_ON_Y) % 2 == 0)
        m_nPumpBits |= nBit;
    else
        m_nPumpBits &= ~nBit;
}

void CInkPumpTestDlg::OnOK()
{
    m_bExit = 1;
    m_nPumpBits = 0;
    EnableButtons(FALSE);
}

// The close box: no pump may be left running by a closed dialog, so it takes the path of OK
// and only the result differs. Before the first write nothing can have been switched on.
void CInkPumpTestDlg::OnCancel()
{
    if (m_nStep == 0) {
        CWaitStepDlg::OnCancel();
        return;
    }
    m_nExitResult = IDCANCEL;
    OnOK();
}
