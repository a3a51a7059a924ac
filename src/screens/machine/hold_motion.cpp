/*
 * Turns a press or release message into at most one register write, after checking first that the
 * link is free and then that it is up.
 */
#include "screens/machine/hold_motion.h"

#include "link/register_map.h"
#include "platform/wnd.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_link.h"

void RunHoldMotion(CWnd& page, UINT message, BYTE byDirection, int& bManualMotionOn)
{
    CGuiProtocol& protocol = Protocol();
    if (protocol.m_bBusy == 1) {
        page.PostMessage(message, 0, 0);
        return;
    }
    // Without the controller a press starts nothing, and its release has nothing to stop.
    if (byDirection != kHoldMotionStop ? CheckLinkUp() != 0 : IsLinkDown())
        return;
    if (byDirection != kHoldMotionStop) {
        // Set before the write, so the flag already stands while the transaction waits for its
        // reply.
        bManualMotionOn = 1;
        protocol.WriteBlock(RegisterBlock(REG_MANUAL_MOTION, 4).Put8(0, byDirection));
    } else if (protocol.WriteBlock(RegisterBlock(REG_MANUAL_MOTION, 4)) == TRANSACTION_REPLIED) {
        bManualMotionOn = 0;
    }
}
