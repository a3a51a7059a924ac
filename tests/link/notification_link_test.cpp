// The print-data notification link: the controller's "NEXT" and "BEFD" notices, looked at on
// the first four bytes of each receive, and the reconnection, through the reconnect timer,
// when the controller closes it.

#include "link/async_pci_socket.h"
#include "link/controller_address.h"
#include "link/link_messages.h"
#include "link_sim_fixture.h"
#include "platform/installation.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using linktest::RunFor;
using linktest::RunUntil;

// Plays the controller's end of the notification link with a loopback server and checks which
// received bytes count as notices and when g_pciSocket connects again. The port offset is worked
// out so that the socket's port falls on the server, and the host's timers really run, so an
// expired TIMER_PCI_RECONNECT closes and reconnects the socket. Tests connect first, then send
// bytes or close the peer and read the host's counters. The last test uses the simulator instead.
class NotificationLinkTest : public ::testing::Test {
protected:
    NotificationLinkTest()
    {
        linktest::EnsureQtApp();
        CInstallationSettings::Instance().Reload();
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        // The offset is negative when the system picks a port below kNotificationPort.
        linktest::UsePortOffset(static_cast<int>(m_server.serverPort()) - static_cast<int>(kNotificationPort));
        host.bRunTimers = true;
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++nConnections;
                // The clock is valid only in the test that starts it; elsewhere the entry is 0.
                connectedAt.push_back(clock.isValid() ? clock.elapsed() : 0);
                // A new connection replaces the peer kept so far and deletes it.
                m_peer.reset(s);
                if (bCloseAtOnce)
                    ClosePeer();
            }
        });
    }
    // Closed while the test host is still installed, as members are destroyed after this body.
    ~NotificationLinkTest() override { g_pciSocket.HardClose(); }

    void Connect()
    {
        ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
        // Both ends are awaited, because Notice and ClosePeer use m_peer without a check.
        ASSERT_TRUE(RunUntil([&] { return g_pciSocket.m_bConnected == 1 && m_peer; }));
    }
    // One receive on the console's side: the bytes, then time for them to be read.
    void Notice(const char* pszBytes)
    {
        m_peer->write(pszBytes);
        m_peer->flush();
        // The pause also keeps two notices apart, so that the next one arrives as a receive of its
        // own.
        RunFor(60);
    }
    void StopListening() { m_server.close(); }
    void ClosePeer()
    {
        m_peer->close();
        m_peer.reset();
    }

    // First member, so the sandbox is in place before the constructor body touches the settings,
    // and is removed last.
    helmo_test::SandboxEnvironment sandbox;
    linktest::CTestLinkHost host;
    linktest::CMessageBoxCapture boxes;
    int nConnections = 0;
    bool bCloseAtOnce = false;
    QElapsedTimer clock;
    std::vector<qint64> connectedAt; // of each accepted connection, on the clock

private:
    linktest::ScopedLinkHost m_scoped{host};
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_peer;
};

TEST_F(NotificationLinkTest, NoticesAreTakenFromTheFirstFourBytesOfAReceive)
{
    Connect();
    EXPECT_FALSE(host.Armed(TIMER_PCI_RECONNECT));

    Notice("NEXT");
    EXPECT_EQ(host.nNextAllowed, 1);
    // One receive counts once: NEXT goes from 1 to 2, and the BEFD behind it is ignored.
    Notice("NEXTBEFD");
    EXPECT_EQ(host.nNextAllowed, 2);
    EXPECT_EQ(host.nResendRequest, 0);
    Notice("BEFDNEXT");
    EXPECT_EQ(host.nResendRequest, 1);
    EXPECT_EQ(host.nNextAllowed, 2);
}

TEST_F(NotificationLinkTest, SplitShortOrLowerCaseNoticesAreNotNotices)
{
    Connect();
    // Joined, these two would read NEXT; the expected 0 shows that nothing is carried over between
    // receives.
    Notice("NE");
    Notice("XT");
    Notice("BEF");
    Notice("next");
    Notice("befd");

    EXPECT_EQ(host.nNextAllowed, 0);
    EXPECT_EQ(host.nResendRequest, 0);
}

TEST_F(NotificationLinkTest, ControllerClosingTheLinkReconnectsWithTheReconnectTimer)
{
    // 4003 ms becomes 200 ms, so the 50 ms wait below ends well before the timer.
    host.nTimerDivisor = 20;
    Connect();
    ClosePeer();
    ASSERT_TRUE(RunUntil([&] { return g_pciSocket.m_bConnected == 0; }));
    // The recorded period is the undivided one. Indexing gives 0 for a timer that is not armed, so
    // this also proves that it is.
    EXPECT_EQ(host.armed[TIMER_PCI_RECONNECT], 4003u);
    RunFor(50);
    EXPECT_EQ(nConnections, 1) << "no new attempt before the timer";
    ASSERT_TRUE(RunUntil([&] { return nConnections == 2 && g_pciSocket.m_bConnected == 1; }));
    EXPECT_FALSE(host.Armed(TIMER_PCI_RECONNECT));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(NotificationLinkTest, APeerThatAcceptsAndClosesAtOnceIsTriedOncePerReconnectPeriod)
{
    // 20 s of the reconnect timer in one second.
    host.nTimerDivisor = 20;
    const qint64 nWindowMs = 20000 / host.nTimerDivisor;
    bCloseAtOnce = true;
    // Started before the first attempt, so that its connection gets a time near 0.
    clock.start();
    ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
    // Runs 100 ms past the window; later connections are dropped by the count below.
    RunFor(static_cast<int>(nWindowMs) + 100);
    // The first attempt, then one per 4,003 ms: at most 5 in 20 s.
    const auto nInWindow
        = std::count_if(connectedAt.begin(), connectedAt.end(), [&](qint64 t) { return t < nWindowMs; });
    EXPECT_LE(nInWindow, 1 + 20000 / 4003);
    // Delays on the event loop stretch the 200 ms rounds, so the lower bound is looser than the
    // upper one.
    EXPECT_GE(nInWindow, 3);
    EXPECT_EQ(host.armed[TIMER_PCI_RECONNECT], 4003u);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(NotificationLinkTest, AttemptsRepeatWhileNobodyListens)
{
    StopListening();
    // The call returns 0 although nobody listens: it only starts the attempt, and the failure
    // shows later in the armed timer. At full period, 100 ms is too short for a second attempt.
    ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
    RunFor(100);
    EXPECT_EQ(g_pciSocket.m_bConnected, 0);
    EXPECT_EQ(host.armed[TIMER_PCI_RECONNECT], 4003u);
}

class NotificationSimTest : public linktest::LinkSimTest {};

TEST_F(NotificationSimTest, ControllerAsksForTheLastBufferAgain)
{
    ConnectLink();
    // Sent by the simulator itself, so the notice passes through the real connection made by
    // ConnectLink.
    sim.SendBefd();
    EXPECT_TRUE(RunUntil([&] { return host.nResendRequest == 1; }));
    EXPECT_EQ(host.nNextAllowed, 0);
}

} // namespace
