/*
 * Feeds one buffer to the card from a single worker thread. Starting joins any earlier sender
 * first; the new thread then polls the card about once a millisecond and advances its own pointer
 * and count by what SendDmaPiece returns. The bytes are not copied, so the buffer must stay valid
 * at least until the sender has ended.
 */
#include "print/engine/dma_send_thread.h"

#include "core/log_file.h"
#include "platform/global_order.h"
#include "platform/message_box.h"
#include "platform/pci_dio14.h"
#include "platform/threads.h"

#include <chrono>
#include <thread>

std::atomic<int> g_bDmaThreadStop{0};
std::atomic<int> g_bDmaThreadRunning{0};

namespace {

constexpr int kBoard = 0;

CWorkerThread g_dmaThread HELMO_GLOBAL(GlobalOrder::PrintDataSenders);

void DmaSendThreadProc(std::stop_token st, const BYTE* pData, DWORD nRemain)
{
    while (g_bDmaThreadStop == 0 && !st.stop_requested() && nRemain != 0) {
        if (LOGIC_CheckCompletion(kBoard) != 0) {
            const DWORD n = SendDmaPiece(pData, nRemain);
            pData += n;
            nRemain -= n;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g_bDmaThreadRunning = 0;
}

} // namespace

DWORD SendDmaPiece(const BYTE* pData, DWORD nRemain)
{
    // With 40 MiB left, successive calls give pieces of 16, 16 and 8 MiB.
    const DWORD n = nRemain < kDmaPieceBytes ? nRemain : kDmaPieceBytes;
    if (LOGIC_SendDma(kBoard, 0, n, pData) == 0)
        g_logFile.Write("PCI : LOGIC_SendDma error. (%u bytes)\n", static_cast<unsigned>(n));
    return n;
}

bool StartDmaSendThread(const BYTE* pData, DWORD nLength)
{
    StopDmaSendThread();
    g_bDmaThreadStop = 0;
    // Set before the thread starts: a short send may finish at once, and its 0 must not be
    // overwritten by a late 1.
    g_bDmaThreadRunning = 1;
    if (!g_dmaThread.Start([pData, nLength](std::stop_token st) { DmaSendThreadProc(st, pData, nLength); })) {
        g_bDmaThreadRunning = 0;
        AfxMessageBox("ERROR : Failed to begin worker-thread !", MB_OK);
        return false;
    }
    return true;
}

void StopDmaSendThread()
{
    if (!g_dmaThread.IsRunning())
        return;
    g_bDmaThreadStop = 1;
    g_dmaThread.Stop();
    g_bDmaThreadRunning = 0;
}

bool DmaSenderRunning()
{
    return g_dmaThread.IsRunning();
}
