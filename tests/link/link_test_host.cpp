/*
 * Plays the main dialog's part for the link's timers, posted messages and two of its indicators.
 * Arming is recorded in any case, but a Qt timer runs only with bRunTimers; its expiry goes
 * through Fire, which disarms it and then reacts as the dialog would.
 */
#include "link_test_host.h"

#include "link/async_pci_socket.h"
#include "link/link_messages.h"

#include "platform/test_seam.h"

#include <algorithm>
#include <cstring>

namespace linktest {

void EnsureQtApp()
{
    platform::test::App();
}

CTestLinkHost::CTestLinkHost() = default;
CTestLinkHost::~CTestLinkHost() = default;

void CTestLinkHost::SetLinkTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    armed[nIDEvent] = nElapse;
    ++arms[nIDEvent];
    if (!bRunTimers)
        return;
    // Made on first use and kept for later arms; starting it while it runs begins the period anew.
    std::unique_ptr<QTimer>& timer = m_timers[nIDEvent];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        // Never early, as a window timer: a coarse one may fire 5 % before its time.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [this, nIDEvent] { Fire(nIDEvent); });
    }
    // Whole milliseconds: 4003 with a divisor of 20 gives 200. A divisor below 1 counts as 1.
    timer->start(static_cast<int>(nElapse) / std::max(1, nTimerDivisor));
}

void CTestLinkHost::KillLinkTimer(UINT_PTR nIDEvent)
{
    armed.erase(nIDEvent);
    if (auto it = m_timers.find(nIDEvent); it != m_timers.end())
        it->second->stop();
}

void CTestLinkHost::Fire(UINT_PTR nIDEvent)
{
    // Disarmed first, so that an arm made by the reconnect below stays recorded instead of being
    // erased.
    KillLinkTimer(nIDEvent);
    ++expiries[nIDEvent];
    if (nIDEvent == TIMER_REPLY_TIMEOUT)
        protocol.m_bTimedOut = 1;
    if (nIDEvent == TIMER_PCI_RECONNECT) {
        g_pciSocket.HardClose();
        g_pciSocket.ConnectToController();
    }
}

void CTestLinkHost::PostLinkMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    posted.push_back({message, wParam, lParam});
}

int CTestLinkHost::Posted(UINT message) const
{
    int n = 0;
    for (const PostedMessage& m : posted)
        n += m.message == message;
    return n;
}

void CTestLinkHost::UpdateErrorIndicator()
{
    ++nErrorIndicator;
    status.m_ErrorWordShown = status.m_ErrorWord;
}

void CTestLinkHost::UpdateInkLevelIndicators()
{
    ++nInkIndicators;
    std::memcpy(status.m_InkBlockShown, status.m_InkBlock, sizeof status.m_InkBlock);
}

} // namespace linktest
