#pragma once
// The USB print-data link: the device of the print-data interface class, its bulk OUT
// endpoint, the sender thread that moves a handed-over buffer in bulk transfers, and the
// reaction to the device's arrival and removal. Set up by the main dialog at start-up and
// shut down when it is destroyed.

#include "platform/cstring.h"
#include "platform/cyapi.h"
#include "platform/usb_device_notify.h"
#include "print/engine/print_data_window.h"
#include "platform/win_types.h"

#include <atomic>

constexpr int kUsbEndpointEntries = 64;

// The print-data device that is selected: vendor 0x0547, or product 0x1002.
constexpr USHORT kUsbPrintVendor = 0x0547;
constexpr USHORT kUsbPrintProduct = 0x1002;
// The device whose presence ends the removed state.
constexpr USHORT kUsbReopenVendor = 0x04B4;
constexpr USHORT kUsbReopenProduct = 0x00F1;

extern CCyUSBDevice* g_pUsbDevice;
extern HDEVNOTIFY g_hUsbDevNotify;
extern CString g_arrUsbEpIn[kUsbEndpointEntries];
extern CString g_arrUsbEpOut[kUsbEndpointEntries];
extern int g_nUsbEpInCount;
extern int g_nUsbEpOutCount;
extern std::atomic<CCyUSBEndPoint*> g_pEpBulkOut;
extern std::atomic<int> g_nUsbXferSize;
extern std::atomic<BYTE*> g_pUsbSendPtr;
// 1: the sender is idle (or must stop); 0: a transfer of g_nPrintDataLen bytes is wanted.
extern std::atomic<BYTE> g_bBulkLoopCompleted;
extern std::atomic<int> g_nUsbDeviceGone;
extern std::atomic<int> g_bUsbThreadRunning;
extern std::atomic<int> g_bUsbThreadQuit;
extern std::atomic<int> g_bUsbSending;

int InitUsb(CPrintDataWindow* pMainDlg);
int EnumerateUsbDevices(CPrintDataWindow* pMainDlg);
int ListUsbEndpoints(CPrintDataWindow* pMainDlg);
int RegisterUsbNotification(CPrintDataWindow* pMainDlg);
int SelectUsbDevice(CPrintDataWindow* pMainDlg);
int CloseUsbDevice(CPrintDataWindow* pMainDlg);
int BindUsbEndpoints(CPrintDataWindow* pMainDlg);
int StartUsbThread(CPrintDataWindow* pMainDlg);
// Gives g_pPrintDataPtr / g_nPrintDataLen to the sender thread; -1 when no print-data
// device could be opened. A transfer still under way is stopped first and its loop left.
int StartUsbTransfer(CPrintDataWindow* pMainDlg);
int ShutdownUsb(CPrintDataWindow* pMainDlg);

// Stops a transfer under way after its current bulk transfer and waits until the sender has
// left its loop.
void StopUsbTransfer();
// A transfer is wanted or the sender is still in its loop.
bool UsbTransferRunning();
// The selection rule of the print-data device.
bool IsUsbPrintDataDevice(USHORT nVendor, USHORT nProduct);

// Whether the sender thread is running (it is started by InitUsb).
bool UsbSenderRunning();
