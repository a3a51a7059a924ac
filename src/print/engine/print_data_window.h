#pragma once
// What the print output engine needs of the main dialog: its window's registration for the
// USB device notices (they then arrive as WM_DEVICECHANGE), the close of the program when the
// card is found but cannot be opened, the pause flag of the running job, the controller's
// print-state flag, the settings save and the message dialog.

#include "platform/cstring.h"
#include "platform/usb_device_notify.h"
#include "platform/win_types.h"

class CPrintDataWindow {
public:
    virtual ~CPrintDataWindow() = default;
    // Null when the registration failed.
    virtual HDEVNOTIFY RegisterUsbDeviceNotices() = 0;
    virtual void UnregisterUsbDeviceNotices(HDEVNOTIFY hNotify) = 0;
    virtual void CloseProgram(int bAsk) = 0;
    // The pause flag of the tab that started the running job: the print tab's m_bPrintPaused
    // for a print-tab job, else the job tab's m_bJobPaused.
    virtual BOOL IsPrintPaused() = 0;
    // Byte 0 of m_PrintState: non-zero once the controller reports the print ended.
    virtual BYTE ControllerPrintState() = 0;
    virtual void SaveSettings(int bReadRtlCheckBox) = 0;
    // CMessageDlg run modally with these texts and buttons; IDOK when the first was pressed.
    virtual int RunMessageDlg(const CString& strMessage, const CString& strOkCaption, const CString& strCancelCaption,
                              BOOL bOkEnabled, BOOL bCancelEnabled)
        = 0;
};
