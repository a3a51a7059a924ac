/*
 * Writes a stop for each of two motions that the control tab flags as on, and clears a flag only
 * once the controller has replied to its stop.
 */
#include "screens/machine/stop_left_motions.h"

#include "link/register_map.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"

namespace {
constexpr BYTE kWinderStop = 4;
} // namespace

void StopLeftMotions()
{
    // The protocol and the control tab are reached only when a screen host exists.
    if (!g_pScreenHost)
        return;
    CGuiProtocol& protocol = Protocol();
    ControlTabValues& control = Host().ControlTab();
    if (control.m_bManualMotionOn == 1
        && protocol.WriteBlock(RegisterBlock(REG_MANUAL_MOTION, 4)) == TRANSACTION_REPLIED)
        control.m_bManualMotionOn = 0;
    if (control.m_bWinderMotorOn == 1
        && protocol.WriteBlock(RegisterBlock(REG_WINDER_MOTOR, 4).Put8(1, kWinderStop)) == TRANSACTION_REPLIED)
        control.m_bWinderMotorOn = 0;
}
