#pragma once
// The USB print-data link: the device of the print-data interface class, its bulk OUT
// endpoint, the sender thread that moves a handed-over buffer in bulk transfers, and the
// reaction to the device's arrival and removal. Set up by the main dialog at start-up and
// shut down when it is destroyed.
//
// One object owns the device, the endpoint tables, the sender thread and every value the two
// threads share; those are guarded by its mutex, and both threads wait on its condition. The
// user-interface thread goes first at the device: while it opens, closes, lists or binds it,
// the sender finishes the bulk transfer in progress and starts no other.

#include "platform/cstring.h"
#include "platform/cyapi.h"
#include "platform/usb_device_notify.h"
#include "print/engine/print_data_window.h"
#include "platform/win_types.h"

#include <condition_variable>
#include <mutex>
#include <thread>

constexpr int kUsbEndpointEntries = 64;

// The print-data device that is selected: vendor 0x0547, or product 0x1002.
constexpr USHORT kUsbPrintVendor = 0x0547;
constexpr USHORT kUsbPrintProduct = 0x1002;
// The device whose presence ends the removed state.
constexpr USHORT kUsbReopenVendor = 0x04B4;
constexpr USHORT kUsbReopenProduct = 0x00F1;

// The selection rule of the print-data device.
bool IsUsbPrintDataDevice(USHORT nVendor, USHORT nProduct);

class CUsbLink {
public:
    CUsbLink();
    // Stops and joins a sender still running. The device object is left to ShutdownUsb: at
    // process exit the kit's back ends are gone before this object.
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    int InitUsb(CPrintDataWindow* pMainDlg);
    int EnumerateUsbDevices(CPrintDataWindow* pMainDlg);
    int ListUsbEndpoints(CPrintDataWindow* pMainDlg);
    int RegisterUsbNotification(CPrintDataWindow* pMainDlg);
    int SelectUsbDevice(CPrintDataWindow* pMainDlg);
    int CloseUsbDevice(CPrintDataWindow* pMainDlg);
    int BindUsbEndpoints(CPrintDataWindow* pMainDlg);
    int StartUsbThread(CPrintDataWindow* pMainDlg);
    // Gives the nLength bytes at pData to the sender thread; -1 when no print-data device
    // could be opened. A transfer still under way is stopped first and its loop left.
    int StartUsbTransfer(CPrintDataWindow* pMainDlg, BYTE* pData, DWORD nLength);
    int ShutdownUsb(CPrintDataWindow* pMainDlg);

    // The removal notice: no transfer starts until the device is back, a running one stops
    // before its next bulk transfer, and the endpoint is no longer bound.
    void UsbDeviceRemoved();
    // Stops a transfer under way after its current bulk transfer and waits until the sender
    // has left its loop.
    void StopUsbTransfer();
    // The same, only when the transfer under way is of the buffer at pData.
    void StopUsbTransferOf(const BYTE* pData);
    // A transfer is wanted or the sender is still in its loop.
    bool UsbTransferRunning() const;
    // The sender thread exists (InitUsb starts it, ShutdownUsb ends it).
    bool UsbSenderRunning() const { return m_thread.joinable(); }

    // The shared values, each read under the lock.
    BYTE BulkLoopCompleted() const { return Guarded(m_bBulkLoopCompleted); }
    int UsbDeviceGone() const { return Guarded(m_nUsbDeviceGone); }
    int UsbThreadRunning() const { return Guarded(m_bUsbThreadRunning); }
    int UsbSending() const { return Guarded(m_bUsbSending); }
    BYTE* UsbSendPtr() const { return Guarded(m_pUsbSendPtr); }
    CCyUSBEndPoint* EpBulkOut() const { return Guarded(m_pEpBulkOut); }
    int UsbXferSize() const { return Guarded(m_nUsbXferSize); }
    // Written only by the user-interface thread, which reads it without the lock.
    const CCyUSBDevice* UsbDevice() const { return m_pUsbDevice; }

    // The user-interface thread's own: the sender never reads them.
    CString m_arrUsbEpIn[kUsbEndpointEntries];
    CString m_arrUsbEpOut[kUsbEndpointEntries];
    int m_nUsbEpInCount = 0;
    int m_nUsbEpOutCount = 0;

private:
    class CDeviceHold;

    template <class T>
    T Guarded(const T& value) const
    {
        const std::lock_guard lock(m_mutex);
        return value;
    }

    void UsbDataSendThreadRun(std::stop_token st);
    // One handed-over buffer in bulk transfers of m_nUsbXferSize, back to back, then the
    // rest; with the lock held, which each bulk transfer gives up while it runs.
    void SendBuffer(std::unique_lock<std::mutex>& lock, std::stop_token st);
    // The sender takes the device for a bulk transfer only while the user-interface thread
    // neither holds it nor waits for it.
    bool DeviceFreeForSender() const { return !m_bDeviceHeld && m_nDeviceWaiters == 0; }
    bool OpenDeviceIsPrintData() const;
    // Tells the sender to stop; true when it had a transfer or was still in its loop.
    bool EndCurrentTransfer(std::unique_lock<std::mutex>& lock);
    void WaitLoopLeft(std::unique_lock<std::mutex>& lock);
    // Asks the sender thread to end and joins it.
    void EndUsbThread();

    HDEVNOTIFY m_hUsbDevNotify = nullptr; // the user-interface thread's
    // Replaced, and its state changed, only while the user-interface thread holds the device;
    // the sender reads it only while it holds the device.
    CCyUSBDevice* m_pUsbDevice = nullptr;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    // Guarded; the endpoint object itself is changed only under a hold of the device.
    CCyUSBEndPoint* m_pEpBulkOut = nullptr;
    int m_nUsbXferSize = 0;          // guarded
    BYTE* m_pPrintDataPtr = nullptr; // guarded: the buffer handed over and its length
    DWORD m_nPrintDataLen = 0;       // guarded
    BYTE* m_pUsbSendPtr = nullptr;   // guarded: the next byte the sender transfers
    // Guarded. 1: the sender is idle (or must stop); 0: a transfer of m_nPrintDataLen bytes
    // is wanted and in progress.
    BYTE m_bBulkLoopCompleted = 1;
    int m_nUsbDeviceGone = 0;    // guarded
    int m_bUsbThreadRunning = 0; // guarded
    int m_bUsbThreadQuit = 0;    // guarded
    int m_bUsbSending = 0;       // guarded: the sender is inside its transfer loop
    bool m_bDeviceHeld = false;  // guarded: a bulk transfer or the user-interface thread has it
    int m_nDeviceWaiters = 0;    // guarded: user-interface callers waiting for the device
    std::jthread m_thread;       // last: stopped and joined before the members above go
};

extern CUsbLink g_usbLink;
