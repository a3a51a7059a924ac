/*
 * Points the console's links at a simulated controller and returns the global sockets to a closed
 * start state around each test. The simulator has to start first, because its port offset is then
 * written to the settings that the sockets connect by.
 */
#include "link_sim_fixture.h"

#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "platform/installation.h"

#include <QTcpServer>

#include <string>

namespace linktest {

void UsePortOffset(int nOffset)
{
    CInstallationSettings& settings = CInstallationSettings::Instance();
    settings.SetString("ControllerAddress", "127.0.0.1");
    settings.SetString("PortOffset", CString(std::to_string(nOffset)));
}

int UnusedPort()
{
    QTcpServer server;
    // Port 0 lets the system choose; the port is released on return, so another program could
    // still take it.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

void ResetLinkSockets()
{
    g_guiSocket.HardClose();
    g_guiSocket.m_bAutoConnect = 1;
    g_guiSocket.m_bPeerClosed = 0;
    g_guiSocket.m_nBytesSent = 0;
    g_guiSocket.m_nBytesBufferSize = 0;
    g_pciSocket.HardClose();
}

LinkSimTest::LinkSimTest()
{
    EnsureQtApp();
    CInstallationSettings::Instance().Reload();
    SimConfig config;
    config.timings.actionDelayMs = 40;
    std::string error;
    if (!sim.StartOnFreePortOffset(config, 25, &error))
        ADD_FAILURE() << "simulator did not start: " << error;
    UsePortOffset(sim.Config().portOffset);
    host.bRunTimers = true;
    ResetLinkSockets();
}

LinkSimTest::~LinkSimTest()
{
    // Closed before the simulator stops, so its shutdown does not reach a connected socket and
    // start a reconnect.
    ResetLinkSockets();
    sim.Stop();
}

void LinkSimTest::ConnectLink()
{
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(g_guiSocket.ConnectToController(), 0);
    ASSERT_TRUE(RunUntil([] { return g_guiSocket.m_bConnected == 1 && g_pciSocket.m_bConnected == 1; }));
    // The controller takes its side of the connections on its own thread.
    ASSERT_TRUE(RunUntil([this] { return sim.CommandClients() == 1 && sim.NoticeClients() == 1; }));
}

} // namespace linktest
