#include "platform/pci_dio14_sim.h"

#include "platform/global_order.h"

#include <cstring>
#include <new>
#include <thread>

namespace {
constexpr std::chrono::milliseconds kRetryPause{20};
}

// A global in the program's order, so that the print output engine can still close it at exit.
CSimulatedPciDio14 CSimulatedPciDio14::s_card HELMO_GLOBAL(GlobalOrder::PciDio14Card);

CSimulatedPciDio14& CSimulatedPciDio14::Instance()
{
    return s_card;
}

CSimulatedPciDio14::~CSimulatedPciDio14()
{
    {
        std::unique_lock lock(m_lock);
        AbortLocked(lock);
    }
    StopWorker();
}

void CSimulatedPciDio14::SetBusyTime(std::chrono::milliseconds perPiece)
{
    std::lock_guard lock(m_lock);
    m_busyTime = perPiece;
}

void CSimulatedPciDio14::SetOpenFails(bool bFail)
{
    std::lock_guard lock(m_lock);
    m_bOpenFails = bFail;
}

void CSimulatedPciDio14::SetInitFails(bool bFail)
{
    std::lock_guard lock(m_lock);
    m_bInitFails = bFail;
}

CSimulatedPciDio14::Counters CSimulatedPciDio14::GetCounters() const
{
    std::lock_guard lock(m_lock);
    return m_counters;
}

void CSimulatedPciDio14::Reset()
{
    {
        std::unique_lock lock(m_lock);
        AbortLocked(lock);
        m_bOpen = m_bArmed = false;
        m_bOpenFails = m_bInitFails = false;
        m_busyTime = std::chrono::milliseconds{0};
        m_counters = Counters{};
    }
    StopWorker();
}

void CSimulatedPciDio14::StopWorker()
{
    {
        std::lock_guard lock(m_lock);
        m_bStopWorker = true;
    }
    m_cv.notify_all();
    m_worker.Stop();
    std::lock_guard lock(m_lock);
    m_bStopWorker = false;
}

void CSimulatedPciDio14::AbortLocked(std::unique_lock<std::mutex>& lock)
{
    if (!m_bInFlight)
        return;
    if (!m_bDelivering) {
        m_bInFlight = false;
        m_piece.clear();
        ++m_counters.nDropped;
        return;
    }
    m_bAbort = true;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return !m_bInFlight; });
    m_bAbort = false;
}

int CSimulatedPciDio14::Open(int nBoard)
{
    std::lock_guard lock(m_lock);
    if (nBoard != 0 || m_bOpenFails)
        return -1;
    m_bOpen = true;
    if (!m_worker.IsRunning())
        m_worker.Start([this](std::stop_token st) { Run(st); });
    return 0;
}

int CSimulatedPciDio14::CloseDevice(int nBoard)
{
    if (nBoard != 0)
        return 0;
    // The worker stays: an open from another thread never finds the card without one.
    std::unique_lock lock(m_lock);
    AbortLocked(lock);
    m_bOpen = m_bArmed = false;
    return 0;
}

int CSimulatedPciDio14::InitLogic(int nBoard)
{
    std::unique_lock lock(m_lock);
    if (nBoard != 0 || !m_bOpen || m_bInitFails)
        return 0;
    AbortLocked(lock);
    m_bArmed = true;
    return 1;
}

int CSimulatedPciDio14::CloseLogic(int nBoard)
{
    std::unique_lock lock(m_lock);
    if (nBoard != 0)
        return 0;
    AbortLocked(lock);
    m_bArmed = false;
    return 0;
}

bool CSimulatedPciDio14::TakesPieceLocked(int nBoard, int nFlag, DWORD dwSize, const void* pData) const
{
    return nBoard == 0 && nFlag == 0 && m_bOpen && m_bArmed && !m_bInFlight && dwSize <= simlink::kMaxPiece
           && (dwSize == 0 || pData);
}

int CSimulatedPciDio14::SendDma(int nBoard, int nFlag, DWORD dwSize, const void* pData)
{
    {
        std::lock_guard lock(m_lock);
        if (!TakesPieceLocked(nBoard, nFlag, dwSize, pData)) {
            ++m_counters.nRefused;
            return 0;
        }
    }
    if (dwSize == 0)
        return 1;
    // A copy: the card owns the piece until the controller has it, whatever the caller does.
    // Made outside the lock, so that a completion check (the print tick's) never waits for
    // the copy of a piece of megabytes.
    std::vector<BYTE> piece;
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    bool bCopied = true;
    try {
        piece.assign(pBytes, pBytes + dwSize);
    } catch (const std::bad_alloc&) {
        // No memory for the copy: the card does not take the piece.
        bCopied = false;
    }
    std::lock_guard lock(m_lock);
    // Closed or given another piece meanwhile.
    if (!bCopied || !TakesPieceLocked(nBoard, nFlag, dwSize, pData)) {
        ++m_counters.nRefused;
        return 0;
    }
    m_piece = std::move(piece);
    m_bInFlight = true;
    m_pieceStart = std::chrono::steady_clock::now();
    m_cv.notify_all();
    return 1;
}

int CSimulatedPciDio14::CheckCompletion(int nBoard)
{
    std::lock_guard lock(m_lock);
    return nBoard == 0 && m_bOpen && m_bArmed && !m_bInFlight ? 1 : 0;
}

void CSimulatedPciDio14::Run(std::stop_token st)
{
    CSimDataLink link(simlink::kSourceCard);
    std::unique_lock lock(m_lock);
    while (true) {
        m_cv.wait(lock, [&] { return m_bStopWorker || (m_bInFlight && !m_bDelivering); });
        if (m_bStopWorker)
            break;
        m_bDelivering = true;
        std::vector<BYTE> piece;
        piece.swap(m_piece);
        const auto readyAt = m_pieceStart + m_busyTime;
        lock.unlock();

        // An unreachable controller keeps the piece in flight: the card stays busy.
        bool delivered = false;
        while (!m_bAbort.load() && !st.stop_requested()) {
            if (link.Deliver(piece.data(), static_cast<DWORD>(piece.size()), true, m_bAbort)) {
                delivered = true;
                break;
            }
            std::this_thread::sleep_for(kRetryPause);
        }
        while (delivered && !m_bAbort.load() && !st.stop_requested() && std::chrono::steady_clock::now() < readyAt)
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(kRetryPause, readyAt - std::chrono::steady_clock::now()));

        const std::size_t nBytes = piece.size();
        // Freed outside the lock too.
        std::vector<BYTE>().swap(piece);
        lock.lock();
        if (delivered) {
            ++m_counters.nPieces;
            m_counters.nBytes += nBytes;
        } else {
            ++m_counters.nDropped;
        }
        m_bDelivering = false;
        m_bInFlight = false;
        m_cv.notify_all();
    }
    // Nothing stays half sent on the link when the card closes.
    lock.unlock();
    link.Disconnect();
}
