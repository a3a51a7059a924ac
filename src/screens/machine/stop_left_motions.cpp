#include "screens/machine/stop_left_motions.h"

#include "app/helmo_dlg.h"
#include "link/register_map.h"

namespace {
constexpr BYTE kWinderStop = 4;
} // namespace

void StopLeftMotions()
{
    if (!g_pMainDlg)
        return;
    CGuiProtocol& protocol = g_pMainDlg->GetGuiProtocol();
    CControlTab& control = g_pMainDlg->m_tabControl;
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
