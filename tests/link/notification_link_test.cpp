// The print-data notification link: the controller's "NEXT" and "BEFD" notices, looked at on
// the first four bytes of each receive, and the reconnection when the controller closes it.

#include "link/async_pci_socket.h"
#include "link/controller_address.h"
#include "link/link_messages.h"
#include "link_sim_fixture.h"
#include "platform/installation.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

using linktest::RunFor;
using linktest::RunUntil;

class NotificationLinkTest : public ::testing::Test {
protected:
    NotificationLinkTest()
    {
        linktest::EnsureQtApp();
        CInstallationSettings::Instance().Reload();
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        linktest::UsePortOffset(static_cast<int>(m_server.serverPort()) - static_cast<int>(kNotificationPort));
        host.bRunTimers = true;
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++nConnections;
                m_peer.reset(s);
            }
        });
    }
    ~NotificationLinkTest() override { g_pciSocket.HardClose(); }

    void Connect()
    {
        ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
        ASSERT_TRUE(RunUntil([&] { return g_pciSocket.m_bConnected == 1 && m_peer; }));
    }
    // One receive on the console's side: the bytes, then time for them to be read.
    void Notice(const char* pszBytes)
    {
        m_peer->write(pszBytes);
        m_peer->flush();
        RunFor(60);
    }
    void StopListening() { m_server.close(); }
    void ClosePeer()
    {
        m_peer->close();
        m_peer.reset();
    }

    helmo_test::SandboxEnvironment sandbox;
    linktest::CTestLinkHost host;
    linktest::CMessageBoxCapture boxes;
    int nConnections = 0;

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
    Notice("NE");
    Notice("XT");
    Notice("BEF");
    Notice("next");
    Notice("befd");

    EXPECT_EQ(host.nNextAllowed, 0);
    EXPECT_EQ(host.nResendRequest, 0);
}

TEST_F(NotificationLinkTest, ControllerClosingTheLinkBringsANewAttemptAtOnce)
{
    Connect();
    ClosePeer();
    ASSERT_TRUE(RunUntil([&] { return nConnections == 2 && g_pciSocket.m_bConnected == 1; }));
    EXPECT_FALSE(host.Armed(TIMER_PCI_RECONNECT));
    EXPECT_TRUE(boxes.texts.empty() || boxes.Count("Zero Byte Received (OnReceive)") == 1);
}

TEST_F(NotificationLinkTest, AttemptsRepeatWhileNobodyListens)
{
    StopListening();
    ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
    RunFor(100);
    EXPECT_EQ(g_pciSocket.m_bConnected, 0);
    EXPECT_EQ(host.armed[TIMER_PCI_RECONNECT], 4003u);
}

class NotificationSimTest : public linktest::LinkSimTest {};

TEST_F(NotificationSimTest, ControllerAsksForTheLastBufferAgain)
{
    ConnectLink();
    sim.SendBefd();
    EXPECT_TRUE(RunUntil([&] { return host.nResendRequest == 1; }));
    EXPECT_EQ(host.nNextAllowed, 0);
}

} // namespace
