#pragma once
// The simulated PCIe-DIO14 card behind the card calls: a board that can be opened and armed,
// takes one DMA piece at a time and stays busy while it is in flight, that is until the
// simulated controller has taken it and the piece's busy time has passed. Tests script it
// through Instance().

#include "platform/sim_data_link.h"
#include "platform/threads.h"
#include "platform/win_types.h"

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class CSimulatedPciDio14 {
public:
    static CSimulatedPciDio14& Instance();

    struct Counters {
        ULONGLONG nPieces = 0; // pieces the controller took
        ULONGLONG nBytes = 0;
        ULONGLONG nRefused = 0; // LOGIC_SendDma calls the card did not take
        ULONGLONG nDropped = 0; // pieces dropped by LOGIC_Close or CloseDAQDevice
    };

    // Scripting (tests and the simulator's users).
    void SetBusyTime(std::chrono::milliseconds perPiece);
    void SetOpenFails(bool bFail);
    void SetInitFails(bool bFail);
    Counters GetCounters() const;
    // Back to a closed card with no script and zero counters.
    void Reset();

    int Open(int nBoard);
    int CloseDevice(int nBoard);
    int InitLogic(int nBoard);
    int CloseLogic(int nBoard);
    int SendDma(int nBoard, int nFlag, DWORD dwSize, const void* pData);
    int CheckCompletion(int nBoard);

private:
    static CSimulatedPciDio14 s_card;

    CSimulatedPciDio14() = default;
    ~CSimulatedPciDio14();

    void Run(std::stop_token st);
    // Open, armed, idle, and a piece the card can take.
    bool TakesPieceLocked(int nBoard, int nFlag, DWORD dwSize, const void* pData) const;
    // Drops a piece in flight and waits until the worker has let go of it.
    void AbortLocked(std::unique_lock<std::mutex>& lock);
    void StopWorker();

    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_bOpen = false;
    bool m_bArmed = false;
    bool m_bInFlight = false;
    bool m_bDelivering = false;
    bool m_bStopWorker = false;
    std::atomic<bool> m_bAbort{false};
    bool m_bOpenFails = false;
    bool m_bInitFails = false;
    std::chrono::milliseconds m_busyTime{0};
    std::vector<BYTE> m_piece;
    std::chrono::steady_clock::time_point m_pieceStart;
    Counters m_counters;
    CWorkerThread m_worker;
};
