// The bytes the command link puts on the wire for each kind of request.

#include "link/async_gui_socket.h"
#include "link/controller_address.h"
#include "link/register_frame.h"
#include "link/register_map.h"
#include "link_sim_fixture.h"
#include "platform/installation.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A controller that records what it receives and answers every read or write request.
class RawCommandPeer {
public:
    RawCommandPeer()
    {
        // Port 0 lets the system pick a free port, which Port() then reports to the fixture.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer.reset(m_server.nextPendingConnection());
            QObject::connect(m_peer.get(), &QTcpSocket::readyRead, [this] { Take(); });
        });
    }
    int Port() const { return m_server.serverPort(); }

    Bytes received;

private:
    void Take()
    {
        const QByteArray bytes = m_peer->readAll();
        received.insert(received.end(), bytes.begin(), bytes.end());
        // Requests come whole here: A5 60 cmd aL aH n [data] sum.
        if (received.size() < 7 || received[2] == FRAME_CMD_STATUS)
            return;
        // The address comes low byte first: 0x14, 0x70 is 0x7014.
        const WORD wAddr = static_cast<WORD>(received[3] | (received[4] << 8));
        BYTE frame[kFrameBufferSize] = {};
        const BYTE data[4] = {};
        const int n = BuildRequestFrame(frame, received[2], wAddr, 4, data, 4);
        m_peer->write(reinterpret_cast<const char*>(frame), n);
    }

    QTcpServer m_server;
    // Declared after m_server so that it is destroyed first: the socket is a child of the server,
    // which would otherwise delete it before this pointer does.
    std::unique_ptr<QTcpSocket> m_peer;
};

class WireFramesTest : public ::testing::Test {
protected:
    WireFramesTest()
    {
        CInstallationSettings::Instance().Reload();
        linktest::UsePortOffset(peer.Port() - static_cast<int>(kCommandPort));
        host.bRunTimers = true;
        linktest::ResetLinkSockets();
        EXPECT_EQ(g_guiSocket.ConnectToController(), 0);
        EXPECT_TRUE(linktest::RunUntil([] { return g_guiSocket.m_bConnected == 1; }));
    }
    // Runs while host and peer still exist, so the sockets are reset before the objects they work
    // with go away.
    ~WireFramesTest() override { linktest::ResetLinkSockets(); }

    helmo_test::SandboxEnvironment sandbox;
    linktest::CMessageBoxCapture boxes;
    linktest::CTestLinkHost host;
    RawCommandPeer peer;

private:
    linktest::ScopedLinkHost m_scoped{host};
};

TEST_F(WireFramesTest, EachRequestGoesOutByteForByte)
{
    ASSERT_EQ(host.protocol.ReadRegister(REG_CLEANING_DONE, 4), 1);
    // The last byte brings the sum of the bytes after 0xA5 to zero modulo 256: 0x60 + 0x12 + 0x14
    // + 0x70 + 0x04 = 0xFA, and 0xFA + 0x06 = 0x100.
    EXPECT_EQ(peer.received, (Bytes{0xA5, 0x60, 0x12, 0x14, 0x70, 0x04, 0x06}));

    // Take() reads the command from the start of the buffer, so an old request left in it would be
    // answered again in place of the new one.
    peer.received.clear();
    const BYTE data[4] = {1, 0, 0, 0};
    ASSERT_EQ(host.protocol.WriteRegister(REG_CLEANING_START, data, 4), 1);
    EXPECT_EQ(peer.received, (Bytes{0xA5, 0x60, 0x34, 0x10, 0x70, 0x04, 0x01, 0x00, 0x00, 0x00, 0xE7}));

    peer.received.clear();
    ASSERT_EQ(host.protocol.RequestStatus(REG_STATUS_BLOCK, 38), 1);
    ASSERT_TRUE(linktest::RunUntil([&] { return peer.received.size() == 7; }));
    EXPECT_EQ(peer.received, (Bytes{0xA5, 0x60, 0x9A, 0xC1, 0x66, 0x26, 0xB9}));
}

TEST_F(WireFramesTest, WriteLongerThanAFrameCanHoldIsNotSent)
{
    BYTE data[kMaxWriteData + 1] = {};
    EXPECT_EQ(host.protocol.WriteRegister(REG_MACHINE_OPTIONS, data, kMaxWriteData + 1), 3);
    EXPECT_EQ(host.protocol.WriteRegister(REG_MACHINE_OPTIONS, data, -1), 3);
    ASSERT_EQ(host.protocol.WriteRegister(REG_MACHINE_OPTIONS, data, kMaxWriteData), 1);
    // The buffer was not cleared in between, so this total also shows that the two refused writes
    // put nothing on the wire. The 7 bytes are the frame around the data.
    EXPECT_EQ(peer.received.size(), static_cast<std::size_t>(kMaxWriteData + 7));
}

} // namespace
