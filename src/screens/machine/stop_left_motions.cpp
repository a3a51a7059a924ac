#include "screens/machine/stop_left_motions.h"

#include "link/register_map.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"

namespace {
constexpr BYTE kWinderStop = 4;
} // namespace

void StopLeftMotions()
{
    if (!g_pScreenHost)
        return;
    CGuiProtocol& protocol = Protocol();
    ControlTabValues& control = Host().ControlTab();
    if (control.m_bManualMotionOn == 1) {
        const BYTE abyStop[4] = {0, 0, 0, 0};
        if (protocol.WriteRegister(REG_MANUAL_MOTION, abyStop, sizeof abyStop) == 1)
            control.m_bManualMotionOn = 0;
    }
    if (control.m_bWinderMotorOn == 1) {
        const BYTE abyStop[4] = {0, kWinderStop, 0, 0};
        if (protocol.WriteRegister(REG_WINDER_MOTOR, abyStop, sizeof abyStop) == 1)
            control.m_bWinderMotorOn = 0;
    }
}
