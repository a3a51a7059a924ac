/*
 * Events are a flag guarded by a mutex with a condition variable for the waiters; a worker is a
 * jthread whose running flag the body's wrapper clears at its end. The stop token joins the two: a
 * stop request wakes a worker waiting on an event with its token.
 */
#include "platform/threads.h"

#include <chrono>
#include <new>
#include <system_error>

void CEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_bSignalled = true;
    }
    // A manual event stays set for all waiters; an automatic one is used up by the waiter that
    // wakes.
    if (m_bManual)
        m_cv.notify_all();
    else
        m_cv.notify_one();
}

void CEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_bSignalled = false;
}

bool CEvent::Wait(DWORD dwMilliseconds)
{
    std::stop_source never;
    return Wait(dwMilliseconds, never.get_token());
}

bool CEvent::Wait(DWORD dwMilliseconds, std::stop_token st)
{
    std::unique_lock lock(m_mutex);
    auto ready = [&] { return m_bSignalled; };
    bool ok;
    if (dwMilliseconds == INFINITE_WAIT)
        ok = m_cv.wait(lock, st, ready);
    else
        ok = m_cv.wait_for(lock, st, std::chrono::milliseconds(dwMilliseconds), ready);
    // Still under the lock, so no second waiter can take the same signal.
    if (ok && !m_bManual)
        m_bSignalled = false;
    return ok;
}

bool CWorkerThread::Start(std::function<void(std::stop_token)> body)
{
    if (m_bRunning.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    // Set before the thread exists, or a body that ends at once would have its false overwritten.
    m_bRunning = true;
    try {
        m_thread = std::jthread([this, body = std::move(body)](std::stop_token st) {
            body(st);
            m_bRunning = false;
        });
    } catch (const std::system_error&) {
        // The system has no thread to give,
        m_bRunning = false;
        return false;
    } catch (const std::bad_alloc&) {
        // or no memory for the thread's own state.
        m_bRunning = false;
        return false;
    }
    return true;
}

void CWorkerThread::RequestStop()
{
    if (m_thread.joinable())
        m_thread.request_stop();
}

void CWorkerThread::Stop()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    m_bRunning = false;
}
