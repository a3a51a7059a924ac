// The USB link's sender thread and its hand-over: the user-interface thread gives it a buffer
// and stops it; the sender moves the buffer in bulk transfers, each while it holds the device.

#include "print/engine/usb_link.h"

#include "core/log_file.h"
#include "platform/message_box.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

constexpr auto kStopWait = std::chrono::milliseconds(200);

// One bulk transfer of nLength bytes: the bytes it moved, 0 when it failed. A transfer that
// moves nothing or more than it was given has failed; one that moves less has sent that much,
// and the rest follows in the next.
DWORD TransferTo(CCyUSBEndPoint& endpoint, BYTE* pData, LONG nLength)
{
    LONG nMoved = nLength;
    if (nLength <= 0 || !endpoint.XferData(pData, nMoved) || nMoved <= 0 || nMoved > nLength)
        return 0;
    return static_cast<DWORD>(nMoved);
}

} // namespace

bool CUsbLink::OpenDeviceIsPrintData() const
{
    return m_pUsbDevice && m_pUsbDevice->IsOpen()
           && IsUsbPrintDataDevice(m_pUsbDevice->VendorID, m_pUsbDevice->ProductID);
}

int CUsbLink::StartUsbThread(CPrintDataWindow*)
{
    {
        const std::lock_guard lock(m_mutex);
        m_bUsbThreadRunning = 0;
    }
    try {
        m_thread = std::jthread([this](std::stop_token st) { UsbDataSendThreadRun(st); });
    } catch (const std::system_error&) {
        AfxMessageBox("ERROR : Failed to begin USB worker-thread !.  Please re-run Software.", MB_OK);
        g_logFile.Write("USB THREAD : begin error.  Please re-run Software.\n");
    }
    return 0;
}

void CUsbLink::UsbDataSendThreadRun(std::stop_token st)
{
    std::unique_lock lock(m_mutex);
    m_bUsbThreadRunning = 1;
    while (m_bUsbThreadQuit == 0 && !st.stop_requested()) {
        m_changed.wait(lock, st, [this] { return m_bBulkLoopCompleted == 0 || m_bUsbThreadQuit != 0; });
        if (m_bBulkLoopCompleted != 0)
            continue;
        m_bUsbSending = 1;
        SendBuffer(lock, st);
        m_bUsbSending = 0;
        m_bBulkLoopCompleted = 1;
        m_changed.notify_all();
    }
    m_bUsbSending = 0;
    m_bBulkLoopCompleted = 1;
    m_bUsbThreadRunning = 0;
    lock.unlock();
    m_changed.notify_all();
}

void CUsbLink::SendBuffer(std::unique_lock<std::mutex>& lock, std::stop_token st)
{
    BYTE* const pData = m_pPrintDataPtr;
    const DWORD nLength = m_nPrintDataLen;
    DWORD nSent = 0;
    for (;;) {
        m_changed.wait(lock, st, [this] { return m_bBulkLoopCompleted != 0 || DeviceFreeForSender(); });
        if (m_bBulkLoopCompleted != 0 || st.stop_requested())
            return;
        if (m_nUsbDeviceGone != 0) {
            g_logFile.Write("USB Thread Break : Device Gone.\n");
            return;
        }
        if (nSent == nLength)
            return;
        const auto nXfer = static_cast<DWORD>(std::max(m_nUsbXferSize, 0));
        const DWORD nPiece = nXfer > 0 && nXfer <= nLength - nSent ? nXfer : nLength - nSent;
        DWORD nMoved = 0;
        if (CCyUSBEndPoint* pEndpoint = OpenDeviceIsPrintData() ? m_pEpBulkOut : nullptr) {
            m_bDeviceHeld = true;
            lock.unlock();
            nMoved = TransferTo(*pEndpoint, pData + nSent, static_cast<LONG>(nPiece));
            lock.lock();
            m_bDeviceHeld = false;
            m_changed.notify_all();
        }
        if (nMoved == 0) {
            g_logFile.Write("USB Thread Break : Maybe Device Gone.\n");
            return;
        }
        nSent += nMoved;
        m_pUsbSendPtr = pData + nSent;
    }
}

bool CUsbLink::EndCurrentTransfer(std::unique_lock<std::mutex>&)
{
    const bool bActive = m_bBulkLoopCompleted != 1 || m_bUsbSending != 0;
    m_bBulkLoopCompleted = 1;
    m_changed.notify_all();
    return bActive;
}

void CUsbLink::WaitLoopLeft(std::unique_lock<std::mutex>& lock)
{
    m_changed.wait(lock, [this] { return m_bUsbSending == 0; });
}

int CUsbLink::StartUsbTransfer(CPrintDataWindow* pMainDlg, BYTE* pData, DWORD nLength)
{
    if (!m_pUsbDevice)
        return -1;
    // This thread alone opens and closes the device: its own reading needs no hold.
    if (!OpenDeviceIsPrintData() && SelectUsbDevice(pMainDlg) != 0) {
        g_logFile.Write("Can not open USB Device. \n\n - UsbDataSendThreadRun().\n");
        return -1;
    }
    bool bGone = false;
    {
        std::unique_lock lock(m_mutex);
        if (m_bBulkLoopCompleted != 1) {
            g_logFile.Write("UsbDataSendThreadRun : Wait (g_bBulkLoopCompleted).\n");
            EndCurrentTransfer(lock);
            if (!m_changed.wait_for(lock, kStopWait, [this] { return m_bUsbSending == 0; }))
                g_logFile.Write("USB Thread : Send - ing.\n");
        }
        // The sender goes on with the new buffer only once it has left the old one's loop.
        WaitLoopLeft(lock);
        bGone = m_nUsbDeviceGone == 1;
    }
    if (bGone) {
        g_logFile.Write("UsbDataSendThreadRun : Wait (g_nUsbDeviceGone = 1).\n");
        std::this_thread::sleep_for(kStopWait);
        return 0;
    }
    BindUsbEndpoints(pMainDlg);
    if (m_nUsbEpOutCount == 0) {
        g_logFile.Write("USB Error : Out EndPoint Count = 0.\n");
        return 0;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_pPrintDataPtr = pData;
        m_nPrintDataLen = nLength;
        m_pUsbSendPtr = pData;
        m_bBulkLoopCompleted = 0;
    }
    m_changed.notify_all();
    return 0;
}

void CUsbLink::StopUsbTransfer()
{
    std::unique_lock lock(m_mutex);
    if (EndCurrentTransfer(lock))
        WaitLoopLeft(lock);
}

void CUsbLink::StopUsbTransferOf(const BYTE* pData)
{
    std::unique_lock lock(m_mutex);
    if (m_pPrintDataPtr == pData && EndCurrentTransfer(lock))
        WaitLoopLeft(lock);
}

bool CUsbLink::UsbTransferRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_bBulkLoopCompleted != 1 || m_bUsbSending != 0;
}

void CUsbLink::EndUsbThread()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_bUsbThreadQuit = 1;
        m_bBulkLoopCompleted = 1;
    }
    m_changed.notify_all();
    // It ends after its current bulk transfer at the latest.
    m_thread.request_stop();
    m_thread.join();
}
