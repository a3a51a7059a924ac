/*
 * Builds the run and stop payloads for manual belt motion and reports a stop that failed.
 */
#include "screens/machine/belt_motion.h"

#include "link/register_map.h"
#include "platform/message_box.h"
#include "screens/host/screen_host.h"

namespace {
constexpr BYTE kRunForward = 1;
constexpr BYTE kRunReverse = 2;
} // namespace

RegisterBlock BeltRunBlock(int nDirection, int nSpeed)
{
    // Direction 1 at speed 50 gives the bytes 2, 50, 0, 0; the bytes not put stay 0.
    return RegisterBlock(REG_MANUAL_MOTION, 4).Put8(0, nDirection == 0 ? kRunForward : kRunReverse).Put8(1, nSpeed);
}

RegisterBlock BeltStopBlock()
{
    return RegisterBlock(REG_MANUAL_MOTION, 4);
}

void ReportFailedStop(const char* pszName)
{
    Host().Log("%s : Stop Fail.\n", pszName);
    CString strText;
    strText.Format("%s : Stop Fail", pszName);
    AfxMessageBox(strText, MB_OK);
}
