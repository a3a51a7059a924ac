#include "print/engine/band_work.h"

#include <exception>
#include <utility>

namespace {

// The list of the band work running on this thread; none on any other thread.
thread_local std::vector<std::function<void()>>* t_pDeferred = nullptr;

} // namespace

CBandWork::CBandWork() = default;

CBandWork::~CBandWork()
{
    if (m_bBusy)
        Drop();
}

void CBandWork::OnUserInterfaceThread(std::function<void()> fn)
{
    if (t_pDeferred)
        t_pDeferred->push_back(std::move(fn));
    else
        fn();
}

void CBandWork::Start(std::function<int()> work)
{
    if (!m_thread.joinable())
        m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    {
        const std::lock_guard lock(m_mutex);
        m_work = std::move(work);
        m_bReturned = false;
    }
    m_bBusy = true;
    m_changed.notify_all();
}

bool CBandWork::Finished() const
{
    const std::lock_guard lock(m_mutex);
    return m_bReturned;
}

void CBandWork::WaitUntilReturned()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bReturned; });
}

int CBandWork::Take()
{
    if (!m_bBusy)
        return 0;
    WaitUntilReturned();
    m_bBusy = false;
    std::exception_ptr failure;
    {
        const std::lock_guard lock(m_mutex);
        failure = std::exchange(m_failure, nullptr);
    }
    // What a failed work left for this thread belongs to a band that is not taken up.
    if (failure) {
        m_deferred.clear();
        std::rethrow_exception(failure);
    }
    // The band thread has returned and waits for the next work: the list is ours now.
    std::vector<std::function<void()>> deferred = std::exchange(m_deferred, {});
    for (auto& fn : deferred)
        fn();
    const std::lock_guard lock(m_mutex);
    return m_nResult;
}

void CBandWork::Drop()
{
    if (!m_bBusy)
        return;
    WaitUntilReturned();
    m_bBusy = false;
    m_deferred.clear();
    const std::lock_guard lock(m_mutex);
    m_failure = nullptr;
}

void CBandWork::Run(std::stop_token stop)
{
    for (;;) {
        std::function<int()> work;
        {
            std::unique_lock lock(m_mutex);
            if (!m_changed.wait(lock, stop, [this] { return static_cast<bool>(m_work); }))
                return;
            work = std::exchange(m_work, {});
        }
        t_pDeferred = &m_deferred;
        int nResult = 0;
        std::exception_ptr failure;
        try {
            nResult = work();
        } catch (...) {
            // No memory or no thread for the band: the user-interface thread reports it.
            failure = std::current_exception();
        }
        t_pDeferred = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            m_nResult = nResult;
            m_failure = std::move(failure);
            m_bReturned = true;
        }
        m_changed.notify_all();
    }
}
