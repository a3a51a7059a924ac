#pragma once
// Waiting in a test while the thread's events run (sockets, timers, posted messages).

#include <functional>

namespace helmo_test {

// Runs the thread's events until pred holds or the time is up; returns pred().
bool RunUntil(const std::function<bool()>& pred, int nTimeoutMs = 5000);
// Runs the thread's events for the time given.
void RunFor(int nMs);

} // namespace helmo_test
