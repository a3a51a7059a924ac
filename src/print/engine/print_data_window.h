#pragma once
// What the print-data interfaces need of the main dialog: its window's registration for the
// USB device notices (they then arrive as WM_DEVICECHANGE), and the close of the program
// when the card is found but cannot be opened.

#include "platform/usb_device_notify.h"

class CPrintDataWindow {
public:
    virtual ~CPrintDataWindow() = default;
    // Null when the registration failed.
    virtual HDEVNOTIFY RegisterUsbDeviceNotices() = 0;
    virtual void UnregisterUsbDeviceNotices(HDEVNOTIFY hNotify) = 0;
    virtual void CloseProgram(int bAsk) = 0;
};
