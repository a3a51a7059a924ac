#include "print/engine/band_work.h"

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
        const int nResult = work();
        t_pDeferred = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            m_nResult = nResult;
            m_bReturned = true;
        }
        m_changed.notify_all();
    }
}
