/*
 * Registers a larger layout for the message box and leaves all behaviour to CMessageDlg.
 */
#include "screens/input/message_large_box.h"

#include "text/texts.h"

namespace {

// The ids 1009, IDOK and IDCANCEL must match those in message_dlg.cpp, because the inherited code
// finds the controls by them.
const DialogTemplate kMessageLargeBoxTemplate{
    .id = IDD_MESSAGE_LARGE_BOX,
    .captionText = g_strMessageBox,
    .cx = 240,
    .cy = 120,
    .pointSize = 11,
    .controls = {
        DEFPUSHBUTTON("OK", IDOK, 57, 95, 50, 14).Dynamic(),
        PUSHBUTTON("Cancel", IDCANCEL, 130, 95, 50, 14).Dynamic(),
        EDITTEXT(1009, 0, 0, 240, 84, ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY),
    }};
const DialogTemplateRegistrar kRegisterMessageLargeBox(kMessageLargeBoxTemplate);

} // namespace

CMessageLargeBox::CMessageLargeBox(CWnd* pParent) : CMessageDlg(IDD_MESSAGE_LARGE_BOX, pParent)
{
}
