#pragma once
// The command link taken as up while it lives, for a screen test without a controller whose
// action or print must pass the check of what needs the controller (CheckLinkUp) to reach the
// checks behind it.

#include "link/async_gui_socket.h"

#include <utility>

namespace screentest {

class ScopedCommandLinkUp {
public:
    ScopedCommandLinkUp() : m_bBefore(std::exchange(g_guiSocket.m_bConnected, 1)) {}
    ~ScopedCommandLinkUp() { g_guiSocket.m_bConnected = m_bBefore; }
    ScopedCommandLinkUp(const ScopedCommandLinkUp&) = delete;
    ScopedCommandLinkUp& operator=(const ScopedCommandLinkUp&) = delete;

private:
    int m_bBefore;
};

} // namespace screentest
