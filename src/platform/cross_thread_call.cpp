#include "platform/cross_thread_call.h"

#include "platform/tsan_annotations.h"

#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Set once a blocking call's record is gone, run or dropped with its object.
class CCompletion {
public:
    void Set()
    {
        // Notified under the lock: the waiter's completion may be gone as soon as it is free.
        const std::lock_guard lock(m_mutex);
        m_bDone = true;
        m_done.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_bDone; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bDone = false;
};

// A call's function on the heap, whose address marks the hand-over both ways: the taking
// thread acquires before it runs the function and releases once it has, and whichever thread
// lets Qt's record go (the last of the poster and the taker to drop it) acquires before.
class CHandedCall {
public:
    CHandedCall(std::function<void()> fn, CCompletion* pDone)
        : m_pFn(std::make_unique<std::function<void()>>(std::move(fn))), m_pDone(pDone)
    {
        tsan::Release(m_pFn.get());
    }
    CHandedCall(CHandedCall&& other) noexcept
        : m_pFn(std::move(other.m_pFn)), m_pDone(std::exchange(other.m_pDone, nullptr))
    {
    }
    CHandedCall& operator=(CHandedCall&&) = delete;
    CHandedCall(const CHandedCall&) = delete;
    CHandedCall& operator=(const CHandedCall&) = delete;
    ~CHandedCall()
    {
        if (m_pFn)
            tsan::Acquire(m_pFn.get());
        // A call dropped unrun: its waiter goes on all the same.
        if (m_pDone)
            m_pDone->Set();
    }

    void operator()()
    {
        tsan::Acquire(m_pFn.get());
        (*m_pFn)();
        // Its waiter, and the completion with it, may be gone once it is set.
        if (CCompletion* pDone = std::exchange(m_pDone, nullptr))
            pDone->Set();
        tsan::Release(m_pFn.get());
    }

private:
    std::unique_ptr<std::function<void()>> m_pFn;
    CCompletion* m_pDone;
};

void Post(QObject* pContext, CHandedCall call)
{
    // Qt's record of the call is built here by its inline code and handed over by its library.
    const tsan::CUnrecorded qtsOwn;
    QMetaObject::invokeMethod(pContext, std::move(call), Qt::QueuedConnection);
}

} // namespace

void CallQueued(QObject* pContext, std::function<void()> fn)
{
    Post(pContext, CHandedCall(std::move(fn), nullptr));
}

void CallBlocking(QObject* pContext, const std::function<void()>& fn)
{
    // Not Qt's blocking call: it reads the caller's stack after the function has returned, past
    // any mark the function could leave; this wait ends with the function.
    CCompletion done;
    Post(pContext, CHandedCall([&fn] { fn(); }, &done));
    done.Wait();
}

} // namespace platform
