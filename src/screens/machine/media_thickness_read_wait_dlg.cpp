/*
 * Supplies the template and the action for a wait dialog that fetches the media thickness; the
 * stepping itself comes from CWaitActionDlg.
 */
#include "screens/machine/media_thickness_read_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterMediaThicknessReadWait({
    .id = IDD_MEDIA_THICKNESS_READ_WAIT_DLG,
    .captionText = g_strWaitReadMediaThickness,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitReadMediaThickness)},
});

// Only a result register is named, with no start or done register, because nothing has to be set
// moving before the read.
const WaitAction kMediaThicknessRead{
    .wResultRegister = REG_MEDIA_THICKNESS,
};

} // namespace

CMediaThicknessReadWaitDlg::CMediaThicknessReadWaitDlg(CWnd*)
    : CWaitActionDlg(IDD_MEDIA_THICKNESS_READ_WAIT_DLG, kMediaThicknessRead)
{
}
