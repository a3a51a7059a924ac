#pragma once
// A band's work beside the user-interface thread: the print tick starts it and returns, a
// later tick takes it up. One piece of work at a time, on one thread that is kept for the
// next. What the work has to do on the user-interface thread (the job's state, the screens'
// texts, a message box) waits for the take, in the order the work asked for it. What the
// work throws (no memory, no thread) is thrown again by the take, on the taking thread.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CBandWork {
public:
    CBandWork();
    ~CBandWork();
    CBandWork(const CBandWork&) = delete;
    CBandWork& operator=(const CBandWork&) = delete;

    // The work goes to the band thread, which the first start starts: its failure to start is
    // thrown here, and then nothing is busy. Only while none is busy.
    void Start(std::function<int()> work);
    // Started and not yet taken up or dropped.
    bool Busy() const { return m_bBusy; }
    // The work has returned; Take will not wait.
    bool Finished() const;
    // Waits for the work to return, then runs here what it left for the user-interface
    // thread: its result. A work that threw leaves nothing to run; its exception is thrown.
    int Take();
    // Waits for the work to return and forgets what it left, an exception too (a job that is
    // stopped).
    void Drop();

    // Run on the user-interface thread: from a band's work when its band is taken up, from
    // anywhere else at once.
    static void OnUserInterfaceThread(std::function<void()> fn);

private:
    void Run(std::stop_token stop);
    void WaitUntilReturned();

    bool m_bBusy = false; // the user-interface thread's own view
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::function<int()> m_work;                   // guarded: handed to the band thread
    bool m_bReturned = false;                      // guarded
    int m_nResult = 0;                             // guarded
    std::exception_ptr m_failure;                  // guarded: what the work threw
    std::vector<std::function<void()>> m_deferred; // the band thread's until it returns
    std::jthread m_thread;                         // last: stopped and joined before the members above go
};
