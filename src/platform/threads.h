#pragma once
// Locks, events and worker threads. Workers stop cooperatively and are joined; none is killed.

#include "platform/win_types.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

// A mutex that spins a while before it blocks, as a Windows critical section does.
class CCriticalSection {
public:
    explicit CCriticalSection(int nSpinCount = 0) : m_nSpin(nSpinCount) {}
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock()
    {
        for (int i = 0; i < m_nSpin; ++i)
            if (m_mutex.try_lock())
                return;
        m_mutex.lock();
    }
    void Unlock() { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }
    // std::lock_guard compatibility.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::mutex m_mutex;
    int m_nSpin;
};

// An event: auto-reset (one waiter released per SetEvent) unless made manual-reset.
class CEvent {
public:
    explicit CEvent(bool bInitiallyOwn = false, bool bManualReset = false)
        : m_bSignalled(bInitiallyOwn), m_bManual(bManualReset)
    {
    }

    void SetEvent();
    void ResetEvent();
    // True when signalled within the time (INFINITE_WAIT waits for ever).
    bool Wait(DWORD dwMilliseconds);
    // As Wait, but also returns (false) as soon as the stop token asks for a stop.
    bool Wait(DWORD dwMilliseconds, std::stop_token st);

    static constexpr DWORD INFINITE_WAIT = 0xFFFFFFFFu;

private:
    std::mutex m_mutex;
    std::condition_variable_any m_cv;
    bool m_bSignalled;
    bool m_bManual;
};

// A worker thread with a cooperative stop: the body polls its stop token (or waits on
// events with it) and returns; Stop() asks and joins.
class CWorkerThread {
public:
    CWorkerThread() = default;
    ~CWorkerThread() { Stop(); }
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // False when a thread is already running or none can be started.
    bool Start(std::function<void(std::stop_token)> body);
    void RequestStop();
    // Asks for the stop and waits until the body has returned.
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }

private:
    std::jthread m_thread;
    std::atomic<bool> m_bRunning{false};
};
