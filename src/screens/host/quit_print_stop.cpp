/*
 * Opens the cancel wait dialog through its registered name; a result other than IDOK is logged,
 * not returned.
 */
#include "screens/host/quit_print_stop.h"

#include "platform/message_box.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"

void StopPrintForQuit(int bPauseFirst, int nAbortMode)
{
    if (OpenScreen(kPrintCancelWaitOpener, bPauseFirst, nAbortMode) != IDOK)
        Host().WriteLog("Printing - Abort : the controller did not confirm the stop.\n");
}
