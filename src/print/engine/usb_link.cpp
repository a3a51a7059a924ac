#include "print/engine/usb_link.h"

#include "core/log_file.h"
#include "platform/global_order.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "print/engine/print_data_handover.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

CCyUSBDevice* g_pUsbDevice = nullptr;
HDEVNOTIFY g_hUsbDevNotify = nullptr;
int g_nUsbEpInCount = 0;
int g_nUsbEpOutCount = 0;
std::atomic<CCyUSBEndPoint*> g_pEpBulkOut{nullptr};
std::atomic<int> g_nUsbXferSize{0};
std::atomic<BYTE*> g_pUsbSendPtr{nullptr};
std::atomic<BYTE> g_bBulkLoopCompleted{1};
std::atomic<int> g_nUsbDeviceGone{0};
std::atomic<int> g_bUsbThreadRunning{0};
std::atomic<int> g_bUsbThreadQuit{0};
std::atomic<int> g_bUsbSending{0};

namespace {

constexpr BYTE kBulkAttribute = 2;
constexpr auto kStopWait = std::chrono::milliseconds(200);
constexpr auto kPoll = std::chrono::milliseconds(1);

CWorkerThread g_usbThread HELMO_GLOBAL(GlobalOrder::PrintDataSenders);

// Held by the sender around each bulk transfer and by the user-interface thread while it
// opens, closes or binds the device: a transfer never reaches a device opened meanwhile.
// The user-interface thread goes first: the sender takes it for its next transfer only
// while nobody waits for it.
std::mutex g_usbDeviceLock;
std::atomic<int> g_nDeviceLockWaiters{0};

class CDeviceLock {
public:
    CDeviceLock()
    {
        ++g_nDeviceLockWaiters;
        g_usbDeviceLock.lock();
        --g_nDeviceLockWaiters;
    }
    ~CDeviceLock() { g_usbDeviceLock.unlock(); }
    CDeviceLock(const CDeviceLock&) = delete;
    CDeviceLock& operator=(const CDeviceLock&) = delete;
};

// Each transfer start has its number and its own buffer; a sender still inside the bulk
// transfer of an earlier start leaves its loop without touching what the new one set.
std::mutex g_transferLock;
unsigned g_nTransferSeq = 0;
BYTE* g_pTransferData = nullptr;
DWORD g_nTransferLen = 0;

bool OpenDeviceIsPrintData()
{
    return g_pUsbDevice && g_pUsbDevice->IsOpen()
           && IsUsbPrintDataDevice(g_pUsbDevice->VendorID, g_pUsbDevice->ProductID);
}

// One bulk transfer of up to n bytes to the print-data device: the bytes it moved, 0 when it
// failed. A transfer that moves nothing or more than it was given has failed; one that moves
// less has sent that much, and the rest follows in the next.
DWORD TransferToDevice(BYTE* pData, LONG nLength)
{
    while (g_nDeviceLockWaiters != 0)
        std::this_thread::yield();
    std::lock_guard lock(g_usbDeviceLock);
    CCyUSBEndPoint* pEndpoint = g_pEpBulkOut;
    if (!pEndpoint || !OpenDeviceIsPrintData() || nLength <= 0)
        return 0;
    LONG nMoved = nLength;
    if (!pEndpoint->XferData(pData, nMoved) || nMoved <= 0 || nMoved > nLength)
        return 0;
    return static_cast<DWORD>(nMoved);
}

bool StillCurrent(unsigned nSeq)
{
    std::lock_guard lock(g_transferLock);
    return g_nTransferSeq == nSeq && g_bBulkLoopCompleted == 0;
}

// One handed-over buffer in bulk transfers of g_nUsbXferSize, back to back, then the rest.
void SendBuffer(std::stop_token st, unsigned nSeq, BYTE* pData, DWORD nLength)
{
    DWORD nSent = 0;
    while (!st.stop_requested() && StillCurrent(nSeq)) {
        if (g_nUsbDeviceGone) {
            g_logFile.Write("USB Thread Break : Device Gone.\n");
            return;
        }
        if (nSent == nLength)
            return;
        const DWORD nXfer = static_cast<DWORD>(std::max(g_nUsbXferSize.load(), 0));
        const DWORD nPiece = nXfer > 0 && nXfer <= nLength - nSent ? nXfer : nLength - nSent;
        const DWORD nMoved = TransferToDevice(pData + nSent, static_cast<LONG>(nPiece));
        if (nMoved == 0) {
            g_logFile.Write("USB Thread Break : Maybe Device Gone.\n");
            return;
        }
        nSent += nMoved;
        std::lock_guard lock(g_transferLock);
        if (g_nTransferSeq == nSeq)
            g_pUsbSendPtr = pData + nSent;
    }
}

void UsbDataSendThreadRun(std::stop_token st)
{
    g_bUsbThreadRunning = 1;
    while (!g_bUsbThreadQuit && !st.stop_requested()) {
        std::this_thread::sleep_for(kPoll);
        unsigned nSeq;
        BYTE* pData;
        DWORD nLength;
        {
            std::lock_guard lock(g_transferLock);
            if (g_bBulkLoopCompleted != 0)
                continue;
            nSeq = g_nTransferSeq;
            pData = g_pTransferData;
            nLength = g_nTransferLen;
            g_bUsbSending = 1;
        }
        SendBuffer(st, nSeq, pData, nLength);
        std::lock_guard lock(g_transferLock);
        g_bUsbSending = 0;
        if (g_nTransferSeq == nSeq)
            g_bBulkLoopCompleted = 1;
    }
    g_bUsbSending = 0;
    g_bBulkLoopCompleted = 1;
    g_bUsbThreadRunning = 0;
}

// Ends the transfer loop of the current start; true when the sender had one.
bool EndCurrentTransfer()
{
    std::lock_guard lock(g_transferLock);
    const bool bActive = g_bBulkLoopCompleted != 1 || g_bUsbSending != 0;
    g_bBulkLoopCompleted = 1;
    ++g_nTransferSeq;
    return bActive;
}

// Until the sender has left its transfer loop; false when it has not within the time.
bool WaitLoopLeftFor(std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (g_bUsbSending != 0 && g_usbThread.IsRunning()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// The sender leaves its loop after the bulk transfer in progress.
void WaitLoopLeft()
{
    while (g_bUsbSending != 0 && g_usbThread.IsRunning())
        std::this_thread::sleep_for(kPoll);
}

CString EndpointText(const CCyUSBEndPoint& ep, int nAlt)
{
    CString strText;
    strText.Format("BULK %sAltInt - %d and EpAddr - 0x%02X", ep.bIn ? "IN, " : "OUT, ", nAlt, ep.Address);
    return strText;
}

} // namespace

bool UsbSenderRunning()
{
    return g_usbThread.IsRunning();
}

int InitUsb(CPrintDataWindow* pMainDlg)
{
    delete g_pUsbDevice;
    g_pUsbDevice = nullptr;
    g_hUsbDevNotify = nullptr;
    g_bBulkLoopCompleted = 1;
    g_nUsbDeviceGone = 0;
    g_nUsbEpInCount = 0;
    g_nUsbEpOutCount = 0;
    g_pEpBulkOut = nullptr;
    g_pUsbSendPtr = nullptr;
    g_nUsbXferSize = 0;
    g_bUsbThreadRunning = 0;
    g_bUsbSending = 0;
    g_bUsbThreadQuit = 0;

    g_pUsbDevice = new CCyUSBDevice(nullptr, CYUSBDRV_GUID, TRUE);
    EnumerateUsbDevices(pMainDlg);
    ListUsbEndpoints(pMainDlg);
    RegisterUsbNotification(pMainDlg);
    StartUsbThread(pMainDlg);
    return 0;
}

int EnumerateUsbDevices(CPrintDataWindow*)
{
    CCyUSBDevice devices(nullptr, CYUSBDRV_GUID, FALSE);
    const int nDevices = devices.DeviceCount();
    for (int n = 0; n < nDevices; ++n) {
        if (!devices.Open(static_cast<UCHAR>(n)))
            continue;
        // A print-data device that is back ends the removed state as well.
        const bool bReopen = (devices.VendorID == kUsbReopenVendor && devices.ProductID == kUsbReopenProduct)
                             || IsUsbPrintDataDevice(devices.VendorID, devices.ProductID);
        if (g_nUsbDeviceGone == 1 && bReopen) {
            g_logFile.Write("Re-open the USB.\n");
            g_nUsbDeviceGone = 0;
        }
        devices.Close();
    }
    return 1;
}

int ListUsbEndpoints(CPrintDataWindow*)
{
    if (!g_pUsbDevice)
        return 0;
    const CDeviceLock lock;
    g_pUsbDevice->Open(0);
    g_nUsbEpInCount = 0;
    g_nUsbEpOutCount = 0;
    const int nAltSettings = g_pUsbDevice->AltIntfcCount();
    for (int nAlt = 0; nAlt <= nAltSettings; ++nAlt) {
        if (!g_pUsbDevice->SetAltIntfc(static_cast<UCHAR>(nAlt)))
            continue;
        // Entry 0 is the control endpoint.
        for (int e = 1; e < g_pUsbDevice->EndPointCount(); ++e) {
            const CCyUSBEndPoint* pEp = g_pUsbDevice->EndPoints[e];
            if (!pEp || pEp->Attributes != kBulkAttribute)
                continue;
            int& nCount = pEp->bIn ? g_nUsbEpInCount : g_nUsbEpOutCount;
            CString* pTable = pEp->bIn ? g_arrUsbEpIn : g_arrUsbEpOut;
            if (nCount < kUsbEndpointEntries)
                pTable[nCount++] = EndpointText(*pEp, nAlt);
        }
    }
    return 1;
}

int RegisterUsbNotification(CPrintDataWindow* pMainDlg)
{
    HDEVNOTIFY hNotify = pMainDlg ? pMainDlg->RegisterUsbDeviceNotices() : nullptr;
    if (!hNotify) {
        g_logFile.Write("RegisterDeviceNotification");
        return 0;
    }
    g_hUsbDevNotify = hNotify;
    return 1;
}

int CloseUsbDevice(CPrintDataWindow*)
{
    if (!g_pUsbDevice)
        return -1;
    const CDeviceLock lock;
    if (g_pUsbDevice->IsOpen())
        g_pUsbDevice->Close();
    return 0;
}

int SelectUsbDevice(CPrintDataWindow* pMainDlg)
{
    CloseUsbDevice(pMainDlg);
    if (!g_pUsbDevice)
        return -1;
    const CDeviceLock lock;
    const int nDevices = g_pUsbDevice->DeviceCount();
    // The first print-data device; another device never gets print data.
    for (int n = 0; n < nDevices; ++n) {
        if (g_pUsbDevice->Open(static_cast<UCHAR>(n))
            && IsUsbPrintDataDevice(g_pUsbDevice->VendorID, g_pUsbDevice->ProductID))
            return 0;
    }
    g_pUsbDevice->Close();
    return -1;
}

int BindUsbEndpoints(CPrintDataWindow*)
{
    // A device without a bulk OUT endpoint has nothing to bind; the transfer start logs it.
    if (g_nUsbEpOutCount == 0) {
        g_pEpBulkOut = nullptr;
        return 0;
    }
    // The OUT address is the last four characters of the first OUT description: "0x02".
    const CString& strOut = g_arrUsbEpOut[0];
    const CString strAddress = strOut.GetLength() >= 4 ? strOut.Right(4) : CString();
    const auto nAddress = static_cast<UCHAR>(std::strtoul(strAddress.GetString(), nullptr, 16));
    CCyUSBEndPoint* pEp = nullptr;
    {
        const CDeviceLock lock;
        pEp = g_pUsbDevice && !strAddress.IsEmpty() ? g_pUsbDevice->EndPointOf(nAddress) : nullptr;
        // The control endpoint (address 0) is no bulk OUT endpoint.
        if (pEp && (pEp->Attributes != kBulkAttribute || pEp->bIn))
            pEp = nullptr;
        g_pEpBulkOut = pEp;
        if (pEp) {
            pEp->TimeOut = INFINITE;
            g_nUsbXferSize = 2 * pEp->MaxPktSize;
            pEp->SetXferSize(static_cast<ULONG>(g_nUsbXferSize.load()));
        }
    }
    if (!pEp) {
        g_logFile.Write("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL.\n");
        AfxMessageBox("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL", MB_OK);
    }
    return 0;
}

int StartUsbThread(CPrintDataWindow*)
{
    g_bUsbThreadRunning = 0;
    if (!g_usbThread.Start(UsbDataSendThreadRun)) {
        AfxMessageBox("ERROR : Failed to begin USB worker-thread !.  Please re-run Software.", MB_OK);
        g_logFile.Write("USB THREAD : begin error.  Please re-run Software.\n");
    }
    return 0;
}

int StartUsbTransfer(CPrintDataWindow* pMainDlg)
{
    if (!g_pUsbDevice)
        return -1;
    // This thread alone opens and closes the device: its own reading needs no lock.
    if (!OpenDeviceIsPrintData() && SelectUsbDevice(pMainDlg) != 0) {
        g_logFile.Write("Can not open USB Device. \n\n - UsbDataSendThreadRun().\n");
        return -1;
    }
    if (g_bBulkLoopCompleted != 1) {
        g_logFile.Write("UsbDataSendThreadRun : Wait (g_bBulkLoopCompleted).\n");
        EndCurrentTransfer();
        // The sender goes on with the new buffer only once it has left the old one's loop.
        if (!WaitLoopLeftFor(kStopWait)) {
            g_logFile.Write("USB Thread : Send - ing.\n");
            WaitLoopLeft();
        }
    }
    if (g_nUsbDeviceGone == 1) {
        g_logFile.Write("UsbDataSendThreadRun : Wait (g_nUsbDeviceGone = 1).\n");
        std::this_thread::sleep_for(kStopWait);
        return 0;
    }
    BindUsbEndpoints(pMainDlg);
    if (g_nUsbEpOutCount == 0) {
        g_logFile.Write("USB Error : Out EndPoint Count = 0.\n");
        return 0;
    }
    std::lock_guard lock(g_transferLock);
    ++g_nTransferSeq;
    g_pTransferData = g_pPrintDataPtr.load();
    g_nTransferLen = g_nPrintDataLen.load();
    g_pUsbSendPtr = g_pTransferData;
    g_bBulkLoopCompleted = 0;
    return 0;
}

void StopUsbTransfer()
{
    if (EndCurrentTransfer())
        WaitLoopLeft();
}

bool UsbTransferRunning()
{
    std::lock_guard lock(g_transferLock);
    return g_bBulkLoopCompleted != 1 || g_bUsbSending != 0;
}

bool IsUsbPrintDataDevice(USHORT nVendor, USHORT nProduct)
{
    return nVendor == kUsbPrintVendor || nProduct == kUsbPrintProduct;
}

int ShutdownUsb(CPrintDataWindow* pMainDlg)
{
    if (g_usbThread.IsRunning()) {
        g_bUsbThreadQuit = 1;
        EndCurrentTransfer();
        // Ends after its current bulk transfer at the latest.
        g_usbThread.Stop();
    }
    if (g_hUsbDevNotify) {
        if (pMainDlg)
            pMainDlg->UnregisterUsbDeviceNotices(g_hUsbDevNotify);
        g_hUsbDevNotify = nullptr;
    }
    if (!g_pUsbDevice)
        return -1;
    const CDeviceLock lock;
    g_pEpBulkOut = nullptr;
    g_pUsbDevice->Close();
    delete g_pUsbDevice;
    g_pUsbDevice = nullptr;
    return 0;
}
