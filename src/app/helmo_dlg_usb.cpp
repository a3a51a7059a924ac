/*
 * Passes USB device notifications to the main dialog's window as WM_DEVICECHANGE messages, where
 * WindowProc picks out the device-interface events for OnUsbDeviceChange.
 */
#include "app/helmo_dlg.h"

#include "print/engine/print_interface.h"

HDEVNOTIFY CHelmoDlg::RegisterUsbDeviceNotices()
{
    HWND hWnd = m_hWnd;
    return RegisterUsbDeviceNotification(CYUSBDRV_GUID, [hWnd](UINT nEventType, DWORD_PTR dwData) {
        ::SendMessage(hWnd, WM_DEVICECHANGE, nEventType, static_cast<LPARAM>(dwData));
    });
}

void CHelmoDlg::UnregisterUsbDeviceNotices(HDEVNOTIFY hNotify)
{
    UnregisterDeviceNotification(hNotify);
}

LRESULT CHelmoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Event codes below DBT_DEVICEARRIVAL, such as DBT_DEVNODES_CHANGED, carry no header, so
    // lParam is read as one only past this test.
    if (message == WM_DEVICECHANGE && wParam >= DBT_DEVICEARRIVAL && lParam != 0) {
        const auto* pHeader = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        if (pHeader->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
            OnUsbDeviceChange(static_cast<unsigned>(wParam));
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
