/*
 * Lays out and registers a wide message box, a read-only multi-line text area with OK and Cancel
 * below it. The constructor does nothing but hand the template's id to CMessageDlg, the base
 * class.
 */
#include "ui/input/message_large_box.h"

namespace {

const DialogTemplate kMessageLargeBoxTemplate{
    .id = IDD_MESSAGE_LARGE_BOX,
    .caption = "Message Box",
    .cx = 240,
    .cy = 120,
    .font = "Microsoft Sans Serif",
    .pointSize = 11,
    .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    .controls = {
        DEFPUSHBUTTON("OK", IDOK, 57, 95, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 130, 95, 50, 14),
        EDITTEXT(1009, 0, 0, 240, 84, ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY),
    }};
const DialogTemplateRegistrar kRegisterMessageLargeBox(kMessageLargeBoxTemplate);

} // namespace

CMessageLargeBox::CMessageLargeBox(CWnd* pParent) : CMessageDlg(IDD_MESSAGE_LARGE_BOX, pParent) {}
