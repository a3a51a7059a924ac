/*
 * Does the whole job in a single step: it writes the clear, reads the total back and closes the
 * dialog.
 */
#include "screens/machine/total_print_time_clr_wait_dlg.h"

#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterTotalPrintTimeClrWait({
    .id = IDD_TOTAL_PRINT_TIME_CLR_WAIT_DLG,
    .captionText = g_strWaitTotalPrintTimeClear,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitTotalPrintTimeClear)},
});

} // namespace

CTotalPrintTimeClrWaitDlg::CTotalPrintTimeClrWaitDlg(CWnd*)
    : CWaitStepDlg(IDD_TOTAL_PRINT_TIME_CLR_WAIT_DLG, kOneShotTiming)
{
}

void CTotalPrintTimeClrWaitDlg::RunStep()
{
    // Without a reply the total is not read, and the opener gets Cancel.
    if (WriteStart(REG_TOTAL_PRINT_TIME_CLEAR) != TRANSACTION_REPLIED) {
        OnCancel();
        return;
    }
    // The clear went through; a failed re-read only leaves the old total shown.
    Protocol().ReadRegister(REG_TOTAL_PRINT_TIME, 4);
    // OK vouches for the clear alone, not for a fresh total.
    OnOK();
}
