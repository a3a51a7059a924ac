#pragma once
// Calls run on the thread of a Qt object, from any thread. Qt's queues hand a call over under
// locks that ThreadSanitizer does not see, so each call carries its own hand-over: the call
// sees what the calling thread wrote before it, and the caller of a blocking call sees, once
// it returns, what the call wrote.

#include <functional>

class QObject;

namespace platform {

// Queued behind the events waiting for pContext's thread; nothing if pContext goes first.
void CallQueued(QObject* pContext, std::function<void()> fn);
// Runs fn on pContext's thread, which must be another one, and waits until it has returned.
void CallBlocking(QObject* pContext, const std::function<void()>& fn);

} // namespace platform
