#include "print/engine/usb_link.h"

#include "app/log_file.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "print/engine/print_data_handover.h"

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
constexpr auto kShutdownWait = std::chrono::milliseconds(100);

CWorkerThread g_usbThread;

// Each transfer start has its number, so that a sender still inside the bulk transfer of an
// earlier buffer leaves its loop instead of going on with the new buffer's pointer.
std::mutex g_transferLock;
unsigned g_nTransferSeq = 0;

void EndTransfer(unsigned nSeq)
{
    std::lock_guard lock(g_transferLock);
    if (g_nTransferSeq == nSeq)
        g_bBulkLoopCompleted = 1;
}

bool TransferMoved(CCyUSBEndPoint* pEndpoint, BYTE* pData, LONG& nLength)
{
    return pEndpoint && nLength > 0 && pEndpoint->XferData(pData, nLength);
}

// One handed-over buffer in bulk transfers of g_nUsbXferSize, back to back.
void SendBuffer(std::stop_token st)
{
    unsigned nSeq = 0;
    DWORD nLength = 0;
    {
        std::lock_guard lock(g_transferLock);
        nSeq = g_nTransferSeq;
        nLength = g_nPrintDataLen;
    }
    DWORD nSent = 0;
    while (g_bBulkLoopCompleted == 0 && !st.stop_requested()) {
        {
            std::lock_guard lock(g_transferLock);
            if (g_nTransferSeq != nSeq)
                return;
        }
        g_bUsbSending = 1;
        if (g_nUsbDeviceGone) {
            g_logFile.Write("USB Thread Break : Device Gone.\n");
            EndTransfer(nSeq);
            return;
        }
        const DWORD nXfer = static_cast<DWORD>(g_nUsbXferSize.load());
        BYTE* pSend = g_pUsbSendPtr;
        if (nSent == nLength) {
            EndTransfer(nSeq);
            return;
        }
        LONG nMoved = static_cast<LONG>(nXfer > 0 && nSent + nXfer <= nLength ? nXfer : nLength - nSent);
        if (!TransferMoved(g_pEpBulkOut, pSend, nMoved)) {
            g_logFile.Write("USB Thread Break : Maybe Device Gone.\n");
            EndTransfer(nSeq);
            return;
        }
        nSent += static_cast<DWORD>(nMoved);
        g_pUsbSendPtr = pSend + nMoved;
    }
}

void UsbDataSendThreadRun(std::stop_token st)
{
    g_bUsbThreadRunning = 1;
    while (!g_bUsbThreadQuit && !st.stop_requested()) {
        g_bUsbSending = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (g_bBulkLoopCompleted == 0)
            SendBuffer(st);
    }
    g_bUsbSending = 0;
    g_bBulkLoopCompleted = 1;
    g_bUsbThreadRunning = 0;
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
        if (g_nUsbDeviceGone == 1 && devices.VendorID == kUsbReopenVendor && devices.ProductID == kUsbReopenProduct) {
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
    if (g_pUsbDevice->IsOpen())
        g_pUsbDevice->Close();
    return 0;
}

int SelectUsbDevice(CPrintDataWindow* pMainDlg)
{
    CloseUsbDevice(pMainDlg);
    if (!g_pUsbDevice)
        return -1;
    const int nDevices = g_pUsbDevice->DeviceCount();
    if (nDevices == 0)
        return -1;
    // The first print-data device, else the last one stays open.
    for (int n = 0; n < nDevices; ++n) {
        if (!g_pUsbDevice->Open(static_cast<UCHAR>(n)))
            continue;
        if (g_pUsbDevice->VendorID == kUsbPrintVendor || g_pUsbDevice->ProductID == kUsbPrintProduct)
            break;
    }
    return 0;
}

int BindUsbEndpoints(CPrintDataWindow*)
{
    // The OUT address is the last four characters of the first OUT description: "0x02".
    const CString& strOut = g_arrUsbEpOut[0];
    const CString strAddress = strOut.GetLength() >= 4 ? strOut.Right(4) : CString();
    const auto nAddress = static_cast<UCHAR>(std::strtoul(strAddress.GetString(), nullptr, 16));
    CCyUSBEndPoint* pEp = g_pUsbDevice && !strAddress.IsEmpty() ? g_pUsbDevice->EndPointOf(nAddress) : nullptr;
    // The control endpoint (address 0) is no bulk OUT endpoint.
    if (pEp && pEp->Attributes != kBulkAttribute)
        pEp = nullptr;
    g_pEpBulkOut = pEp;
    if (!pEp) {
        g_logFile.Write("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL.\n");
        AfxMessageBox("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL", MB_OK);
        return 0;
    }
    pEp->TimeOut = INFINITE;
    g_nUsbXferSize = 2 * pEp->MaxPktSize;
    pEp->SetXferSize(static_cast<ULONG>(g_nUsbXferSize.load()));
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
    if (!g_pUsbDevice->IsOpen() && SelectUsbDevice(pMainDlg) != 0) {
        g_logFile.Write("Can not open USB Device. \n\n - UsbDataSendThreadRun().\n");
        return -1;
    }
    if (g_bBulkLoopCompleted != 1) {
        g_logFile.Write("UsbDataSendThreadRun : Wait (g_bBulkLoopCompleted).\n");
        g_bBulkLoopCompleted = 1;
        std::this_thread::sleep_for(kStopWait);
        if (g_bUsbSending == 1)
            g_logFile.Write("USB Thread : Send - ing.\n");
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
    g_pUsbSendPtr = g_pPrintDataPtr.load();
    g_bBulkLoopCompleted = 0;
    return 0;
}

int ShutdownUsb(CPrintDataWindow* pMainDlg)
{
    if (g_usbThread.IsRunning()) {
        g_bUsbThreadQuit = 1;
        g_bBulkLoopCompleted = 1;
        std::this_thread::sleep_for(kShutdownWait);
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
    g_pEpBulkOut = nullptr;
    g_pUsbDevice->Close();
    delete g_pUsbDevice;
    g_pUsbDevice = nullptr;
    return 0;
}
