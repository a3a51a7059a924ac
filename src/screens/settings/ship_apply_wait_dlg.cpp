/*
 * Sends the applied factory settings to the controller as one ordered list of transactions, built
 * first and then run one at a time. RunStep closes the dialog with OnOK when each was answered
 * with TRANSACTION_REPLIED, and with OnCancel after a message otherwise. Only the feed-step table
 * blocks may be refused without ending the run at once.
 */
#include "screens/settings/ship_apply_wait_dlg.h"

#include "platform/message_box.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterShipApplyWait({
    .id = IDD_SHIP_APPLY_WAIT_DLG,
    .captionText = g_strWaitShipApply,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitShipApply)},
});

constexpr int kFeedCompTableBlocks = 16;

ShipApplyTransaction Write(const RegisterBlock& b)
{
    return {b, false, false};
}

} // namespace

// The blocks are built from the applied values at the time of the call. The order of the list is
// the order of sending, and the table blocks must stay next to each other, because RunStep finds
// the last one by looking at its neighbour.
std::vector<ShipApplyTransaction> ShipApplyTransactions(CScreenHost& host)
{
    const ShipTabValues& ship = host.ShipTab();
    const CalibrationTabValues& calibration = host.CalibrationTab();
    std::vector<ShipApplyTransaction> t = {
        Write(BuildSystemReference(AppliedSystemReference(host))),
        Write(BuildMachineOptions(AppliedMachineOptions(host))),
        Write(BuildBeltLength(ship.m_nBeltLength)),
        Write(BuildColorVibration(ship.m_nColorVibrationFreq)),
    };
    for (int k = 0; k < kFeedCompTableBlocks; ++k)
        t.push_back({BuildFeedCompenTableBlock(g_abyFeedCompTable, k), false, true});
    t.push_back(Write(BuildHeadEnable(ship.m_nHEADControl)));
    t.push_back(Write(BuildHeaterEnable(ship.m_nHeaterControlEnable)));
    t.push_back(Write(BuildHeaterTemperature(ship.m_nHeaterControlTemperature)));
    t.push_back(Write(BuildHeadUnitVoltage(calibration.m_nHeadUnitVolt)));
    t.push_back(Write(BuildHeadVoltAdjust(calibration.m_nHeadVoltAdjust)));
    // For a read, the block serves only to carry the address and the length, which RunStep casts
    // to BYTE and so must not exceed 255.
    t.push_back({RegisterBlock(REG_HEAD_VOLT_APPLY_RESULT, 4), true, false});
    t.push_back(Write(BuildStartWeeping(ship.m_nStartWeepingNumber)));
    t.push_back(Write(BuildLinearFeedCompen(AppliedLinearFeedCompen(host), ship.m_nCalibValue, true)));
    return t;
}

CShipApplyWaitDlg::CShipApplyWaitDlg(CWnd*) : CWaitStepDlg(IDD_SHIP_APPLY_WAIT_DLG)
{
}

void CShipApplyWaitDlg::RunStep()
{
    // Remembers a refusal within the table without ending the loop; bFailed is what ends it.
    bool bTableRefused = false;
    bool bFailed = false;
    const std::vector<ShipApplyTransaction> transactions = ShipApplyTransactions(Host());
    for (std::size_t k = 0; k < transactions.size() && !bFailed; ++k) {
        const ShipApplyTransaction& t = transactions[k];
        const TransactionResult r = t.bRead
                                        ? Protocol().ReadRegister(t.block.wAddress, static_cast<BYTE>(t.block.nLength))
                                        : Protocol().WriteBlock(t.block);
        if (t.bTableBlock) {
            bTableRefused = bTableRefused || r != TRANSACTION_REPLIED;
            // The sequence stops after the last table block when any of them was refused.
            const bool bLastTableBlock = k + 1 == transactions.size() || !transactions[k + 1].bTableBlock;
            bFailed = bLastTableBlock && bTableRefused;
        } else {
            bFailed = r != TRANSACTION_REPLIED;
        }
    }
    // Nothing is sent to undo the blocks already accepted; a new run starts again from the first.
    if (bFailed) {
        AfxMessageBox(g_strPleaseRetryShipApply[g_nLanguage], MB_OK);
        OnCancel();
        return;
    }
    OnOK();
}
