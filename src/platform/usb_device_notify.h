#pragma once
// Arrival and removal notices of USB devices, for the window that registered for them. The
// notice runs on the thread that registered, from its event loop (as WM_DEVICECHANGE would);
// dwData points to a DEV_BROADCAST_DEVICEINTERFACE that is valid during the call.

#include "platform/usb_guid.h"
#include "platform/win_types.h"

#include <functional>

constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr DWORD DBT_DEVTYP_DEVICEINTERFACE = 5;

struct DEV_BROADCAST_HDR {
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};

struct DEV_BROADCAST_DEVICEINTERFACE {
    DWORD dbcc_size;
    DWORD dbcc_devicetype;
    DWORD dbcc_reserved;
    GUID dbcc_classguid;
    char dbcc_name[4];
};

using HDEVNOTIFY = void*;
using UsbDeviceChangeHandler = std::function<void(UINT nEventType, DWORD_PTR dwData)>;

// Notices of devices of the interface class given; null when the thread has no event loop.
HDEVNOTIFY RegisterUsbDeviceNotification(const GUID& classGuid, UsbDeviceChangeHandler handler);
BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify);

namespace platform {
// Called by the back ends, from any thread, when a print-data device comes or goes.
void PostUsbDeviceChange(UINT nEventType);
// Where PostUsbDeviceChange delivers; the window layer installs it with the first
// registration, so the device back ends need no event loop of their own.
using UsbDeviceChangeSink = void (*)(UINT nEventType);
void SetUsbDeviceChangeSink(UsbDeviceChangeSink sink);
} // namespace platform
