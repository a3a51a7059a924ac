// The USB link's set-up, device selection, endpoint tables and binding, removal and
// shutdown: the user-interface thread's side.

#include "print/engine/usb_link.h"

#include "core/log_file.h"
#include "platform/global_order.h"
#include "platform/message_box.h"

#include <cstdlib>

CUsbLink g_usbLink HELMO_GLOBAL(GlobalOrder::PrintDataSenders);

namespace {

constexpr BYTE kBulkAttribute = 2;

CString EndpointText(const CCyUSBEndPoint& ep, int nAlt)
{
    CString strText;
    strText.Format("BULK %sAltInt - %d and EpAddr - 0x%02X", ep.bIn ? "IN, " : "OUT, ", nAlt, ep.Address);
    return strText;
}

} // namespace

// Held by the user-interface thread while it replaces, opens, closes, lists or binds the
// device: it waits for the bulk transfer in progress, and the sender starts none while a hold
// is wanted or taken, so a transfer never reaches a device opened meanwhile.
class CUsbLink::CDeviceHold {
public:
    explicit CDeviceHold(CUsbLink& link) : m_link(link)
    {
        std::unique_lock lock(m_link.m_mutex);
        ++m_link.m_nDeviceWaiters;
        m_link.m_changed.wait(lock, [this] { return !m_link.m_bDeviceHeld; });
        --m_link.m_nDeviceWaiters;
        m_link.m_bDeviceHeld = true;
    }
    ~CDeviceHold()
    {
        {
            const std::lock_guard lock(m_link.m_mutex);
            m_link.m_bDeviceHeld = false;
        }
        m_link.m_changed.notify_all();
    }
    CDeviceHold(const CDeviceHold&) = delete;
    CDeviceHold& operator=(const CDeviceHold&) = delete;

private:
    CUsbLink& m_link;
};

bool IsUsbPrintDataDevice(USHORT nVendor, USHORT nProduct)
{
    return nVendor == kUsbPrintVendor || nProduct == kUsbPrintProduct;
}

CUsbLink::CUsbLink() = default;

CUsbLink::~CUsbLink()
{
    EndUsbThread();
}

int CUsbLink::InitUsb(CPrintDataWindow* pMainDlg)
{
    // A link set up again starts without the old sender.
    EndUsbThread();
    {
        const CDeviceHold hold(*this);
        delete m_pUsbDevice;
        m_pUsbDevice = nullptr;
    }
    m_hUsbDevNotify = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_bBulkLoopCompleted = 1;
        m_nUsbDeviceGone = 0;
        m_pEpBulkOut = nullptr;
        m_pUsbSendPtr = nullptr;
        m_nUsbXferSize = 0;
        m_bUsbThreadRunning = 0;
        m_bUsbSending = 0;
        m_bUsbThreadQuit = 0;
    }
    m_nUsbEpInCount = 0;
    m_nUsbEpOutCount = 0;
    {
        const CDeviceHold hold(*this);
        m_pUsbDevice = new CCyUSBDevice(nullptr, CYUSBDRV_GUID, TRUE);
    }
    EnumerateUsbDevices(pMainDlg);
    ListUsbEndpoints(pMainDlg);
    RegisterUsbNotification(pMainDlg);
    StartUsbThread(pMainDlg);
    return 0;
}

int CUsbLink::EnumerateUsbDevices(CPrintDataWindow*)
{
    CCyUSBDevice devices(nullptr, CYUSBDRV_GUID, FALSE);
    const int nDevices = devices.DeviceCount();
    for (int n = 0; n < nDevices; ++n) {
        if (!devices.Open(static_cast<UCHAR>(n)))
            continue;
        // A print-data device that is back ends the removed state as well.
        const bool bReopen = (devices.VendorID == kUsbReopenVendor && devices.ProductID == kUsbReopenProduct)
                             || IsUsbPrintDataDevice(devices.VendorID, devices.ProductID);
        bool bEnded = false;
        {
            const std::lock_guard lock(m_mutex);
            if (m_nUsbDeviceGone == 1 && bReopen) {
                m_nUsbDeviceGone = 0;
                bEnded = true;
            }
        }
        if (bEnded)
            g_logFile.Write("Re-open the USB.\n");
        devices.Close();
    }
    return 1;
}

int CUsbLink::ListUsbEndpoints(CPrintDataWindow*)
{
    if (!m_pUsbDevice)
        return 0;
    const CDeviceHold hold(*this);
    m_pUsbDevice->Open(0);
    m_nUsbEpInCount = 0;
    m_nUsbEpOutCount = 0;
    const int nAltSettings = m_pUsbDevice->AltIntfcCount();
    for (int nAlt = 0; nAlt <= nAltSettings; ++nAlt) {
        if (!m_pUsbDevice->SetAltIntfc(static_cast<UCHAR>(nAlt)))
            continue;
        // Entry 0 is the control endpoint.
        for (int e = 1; e < m_pUsbDevice->EndPointCount(); ++e) {
            const CCyUSBEndPoint* pEp = m_pUsbDevice->EndPoints[e];
            if (!pEp || pEp->Attributes != kBulkAttribute)
                continue;
            int& nCount = pEp->bIn ? m_nUsbEpInCount : m_nUsbEpOutCount;
            CString* pTable = pEp->bIn ? m_arrUsbEpIn : m_arrUsbEpOut;
            if (nCount < kUsbEndpointEntries)
                pTable[nCount++] = EndpointText(*pEp, nAlt);
        }
    }
    return 1;
}

int CUsbLink::RegisterUsbNotification(CPrintDataWindow* pMainDlg)
{
    HDEVNOTIFY hNotify = pMainDlg ? pMainDlg->RegisterUsbDeviceNotices() : nullptr;
    if (!hNotify) {
        g_logFile.Write("RegisterDeviceNotification");
        return 0;
    }
    m_hUsbDevNotify = hNotify;
    return 1;
}

int CUsbLink::CloseUsbDevice(CPrintDataWindow*)
{
    if (!m_pUsbDevice)
        return -1;
    const CDeviceHold hold(*this);
    if (m_pUsbDevice->IsOpen())
        m_pUsbDevice->Close();
    return 0;
}

int CUsbLink::SelectUsbDevice(CPrintDataWindow* pMainDlg)
{
    CloseUsbDevice(pMainDlg);
    if (!m_pUsbDevice)
        return -1;
    const CDeviceHold hold(*this);
    const int nDevices = m_pUsbDevice->DeviceCount();
    // The first print-data device; another device never gets print data.
    for (int n = 0; n < nDevices; ++n) {
        if (m_pUsbDevice->Open(static_cast<UCHAR>(n))
            && IsUsbPrintDataDevice(m_pUsbDevice->VendorID, m_pUsbDevice->ProductID))
            return 0;
    }
    m_pUsbDevice->Close();
    return -1;
}

int CUsbLink::BindUsbEndpoints(CPrintDataWindow*)
{
    // A device without a bulk OUT endpoint has nothing to bind; the transfer start logs it.
    if (m_nUsbEpOutCount == 0) {
        const std::lock_guard lock(m_mutex);
        m_pEpBulkOut = nullptr;
        return 0;
    }
    // The OUT address is the last four characters of the first OUT description: "0x02".
    const CString& strOut = m_arrUsbEpOut[0];
    const CString strAddress = strOut.GetLength() >= 4 ? strOut.Right(4) : CString();
    const auto nAddress = static_cast<UCHAR>(std::strtoul(strAddress.GetString(), nullptr, 16));
    CCyUSBEndPoint* pEp = nullptr;
    {
        const CDeviceHold hold(*this);
        pEp = m_pUsbDevice && !strAddress.IsEmpty() ? m_pUsbDevice->EndPointOf(nAddress) : nullptr;
        // The control endpoint (address 0) is no bulk OUT endpoint.
        if (pEp && (pEp->Attributes != kBulkAttribute || pEp->bIn))
            pEp = nullptr;
        int nXferSize = 0;
        if (pEp) {
            pEp->TimeOut = INFINITE;
            nXferSize = 2 * pEp->MaxPktSize;
            pEp->SetXferSize(static_cast<ULONG>(nXferSize));
        }
        const std::lock_guard lock(m_mutex);
        m_pEpBulkOut = pEp;
        if (pEp)
            m_nUsbXferSize = nXferSize;
    }
    if (!pEp) {
        g_logFile.Write("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL.\n");
        AfxMessageBox("USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL", MB_OK);
    }
    return 0;
}

void CUsbLink::UsbDeviceRemoved()
{
    // The endpoint object stays valid with its device object: a bulk transfer in progress
    // ends on it, failing.
    const std::lock_guard lock(m_mutex);
    m_nUsbDeviceGone = 1;
    m_pEpBulkOut = nullptr;
}

int CUsbLink::ShutdownUsb(CPrintDataWindow* pMainDlg)
{
    EndUsbThread();
    if (m_hUsbDevNotify) {
        if (pMainDlg)
            pMainDlg->UnregisterUsbDeviceNotices(m_hUsbDevNotify);
        m_hUsbDevNotify = nullptr;
    }
    if (!m_pUsbDevice)
        return -1;
    {
        const std::lock_guard lock(m_mutex);
        m_pEpBulkOut = nullptr;
    }
    const CDeviceHold hold(*this);
    m_pUsbDevice->Close();
    delete m_pUsbDevice;
    m_pUsbDevice = nullptr;
    return 0;
}
