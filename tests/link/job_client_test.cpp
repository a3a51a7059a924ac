// The dormant job client and port-7000 socket: built, never connected by the console, and
// behaving as described when driven directly.

#include "link/async_rtl_hdr_socket.h"
#include "link/asyn_client.h"
#include "link/job_client_host.h"
#include "link/link_messages.h"
#include "link_sim_fixture.h"
#include "text/texts.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <string>
#include <vector>

namespace {

using linktest::RunFor;
using linktest::RunUntil;

// Drives OnJobClientEvent with event numbers and checks the state it leaves in g_nClientJobState,
// the host steps it calls and the boxes it shows; the last test runs a job over a loopback
// connection. The host double logs steps as strings in call order and answers with results a test
// sets beforehand, so a failure is staged by changing one field. The fixture puts the double in
// g_pJobClientHost and zeroes the global state and language before each test, because those
// globals outlive a test.
class CTestJobClientHost : public CJobClientHost {
public:
    int LoadRtlHeaderInfo(int nFlag) override
    {
        // The comma operator logs the call first and then yields the preset result.
        return calls.push_back("header " + std::to_string(nFlag)), nHeaderResult;
    }
    void StartJob() override { calls.push_back("start"); }
    int FeedLine(int nPassMode) override
    {
        calls.push_back("feed " + std::to_string(nPassMode));
        // Results are used up in order; once the list is empty each further call returns 0.
        return feeds.empty() ? 0 : Pop();
    }
    // The pass mode and copy counter calls are not logged, so the exact comparisons of calls need
    // not list them.
    int GetPassMode() override { return nPassMode; }
    int DeviceClose() override { return calls.push_back("close"), nDeviceClose; }
    void WriteJobEnd() override { calls.push_back("end"); }
    void UpdateProgress() override { calls.push_back("progress"); }
    BOOL IsMultiCopy() override { return bMultiCopy; }
    int GetCopyCounter() override { return nCopies; }
    void SetCopyCounter(int nCount, const CString& strText) override
    {
        nCopies = nCount;
        strCopies = strText;
    }
    int RunPrintParamWaitDlg() override { return calls.push_back("params"), nParamResult; }
    void SetJobEndTime() override { calls.push_back("end time"); }
    void SaveSettings() override { calls.push_back("save"); }
    void PrintTabOnPrintEnd() override { calls.push_back("print tab end"); }
    void PrintTabResetPrintState() override { calls.push_back("print tab reset"); }
    void JobTabOnPrintEnd() override { calls.push_back("job tab end"); }

    int Pop()
    {
        // The list must not be empty here; FeedLine checks that before calling.
        const int n = feeds.front();
        feeds.erase(feeds.begin());
        return n;
    }

    std::vector<std::string> calls;
    std::vector<int> feeds;
    int nHeaderResult = 0, nDeviceClose = 0, nParamResult = IDOK, nPassMode = 1, nCopies = 0;
    BOOL bMultiCopy = FALSE;
    CString strCopies;
};

class JobClientTest : public ::testing::Test {
protected:
    JobClientTest()
    {
        linktest::EnsureQtApp();
        // Saved before it is replaced, so the destructor can put back whatever was installed.
        m_previous = g_pJobClientHost;
        g_pJobClientHost = &jobs;
        g_nClientJobState = 0;
        g_nLanguage = 0;
    }
    ~JobClientTest() override
    {
        // Closed while both test hosts are still installed; members are destroyed after this body,
        // and m_scoped goes before client.
        client.HardClose();
        g_pJobClientHost = m_previous;
    }

    CTestJobClientHost jobs;
    linktest::CTestLinkHost host;
    linktest::CMessageBoxCapture boxes;
    CAsynClient client;

private:
    linktest::ScopedLinkHost m_scoped{host};
    CJobClientHost* m_previous;
};

TEST_F(JobClientTest, BuildingTheClientsOpensNothing)
{
    CAsynClient other;
    CAsyncRtlHdrSocket rtl;
    EXPECT_EQ(other.m_hSocket, INVALID_SOCKET);
    EXPECT_EQ(rtl.m_hSocket, INVALID_SOCKET);
    EXPECT_EQ(rtl.m_nServerPort, 7000u);
    EXPECT_EQ(other.m_strServerAddr, "127.0.0.1");
    EXPECT_EQ(other.m_nServerPort, 5000u);
    // An empty map means that no link timer was ever armed, not just that none is armed now.
    EXPECT_TRUE(host.arms.empty());
}

TEST_F(JobClientTest, EventsSetTheStateAndCallTheirStep)
{
    // The state need not equal the event: 5 leaves 257 without a host call, while 257 leaves the
    // same state and calls StartJob. The cases run in sequence on one client, and the state is not
    // reset between them.
    struct Case {
        int nEvent;
        int nState;
        std::vector<std::string> calls;
        // clang-format off
    } cases[] = {
        {2, 2, {"header 0"}},
        {3, 3, {"header 1"}},
        {5, 257, {}},
        {257, 257, {"start"}},
        {769, 769, {"close", "end"}},
        {16389, 20737, {}},
        {0xFFFC, 0xE500, {}},
        {0xFFFE, 0xE000, {}},
        {0xFFFF, 0xE000, {}},
        {1281, 1281, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        jobs.calls.clear();
        EXPECT_EQ(OnJobClientEvent(client, c.nEvent), 0) << c.nEvent;
        EXPECT_EQ(g_nClientJobState, c.nState) << c.nEvent;
        EXPECT_EQ(jobs.calls, c.calls) << c.nEvent;
    }
}

TEST_F(JobClientTest, FailedStepsReportAndStop)
{
    jobs.nHeaderResult = -1;
    EXPECT_EQ(OnJobClientEvent(client, 2), -1);

    // One event takes both results: the 1 makes it feed again, and the -1 then ends it with a box
    // and state 0.
    jobs.feeds = {1, -1};
    EXPECT_EQ(OnJobClientEvent(client, 513), -1);
    EXPECT_EQ(g_nClientJobState, 0);
    EXPECT_EQ(boxes.Count("RIP file error ! - Device Line()"), 1);

    // A failed close must stop before WriteJobEnd, so "end" is missing here, unlike in the
    // successful 769 case.
    jobs.nDeviceClose = -1;
    jobs.calls.clear();
    EXPECT_EQ(OnJobClientEvent(client, 769), -1);
    EXPECT_EQ(jobs.calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(boxes.Count("RIP file error ! - Device Close()"), 1);

    jobs.calls.clear();
    // A connection error is reported by a box and the print tab, yet the event itself returns 0.
    EXPECT_EQ(OnJobClientEvent(client, 6), 0);
    EXPECT_EQ(boxes.Count("Connect Error !"), 1);
    EXPECT_EQ(jobs.calls, (std::vector<std::string>{"print tab end"}));
}

TEST_F(JobClientTest, CopiesAreCountedUnlessTheJobHasSeveral)
{
    OnJobClientEvent(client, 770);
    OnJobClientEvent(client, 770);
    EXPECT_EQ(jobs.nCopies, 2);
    EXPECT_EQ(jobs.strCopies, "2 /");

    // With several copies the event leaves the counter alone, so it stays at the 2 reached above.
    jobs.bMultiCopy = TRUE;
    OnJobClientEvent(client, 770);
    EXPECT_EQ(jobs.nCopies, 2);
}

TEST_F(JobClientTest, CancelEndsTheJob)
{
    EXPECT_EQ(OnJobClientEvent(client, 1025), 0);
    EXPECT_EQ(g_nClientJobState, 0);
    EXPECT_EQ(jobs.calls, (std::vector<std::string>{"end time", "save"}));
    EXPECT_EQ(boxes.Count("Printing was cancelled."), 1);
}

TEST_F(JobClientTest, AppendingPastTheBufferIsRefused)
{
    const BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(client.AppendData(data, 8), -1) << "no buffers yet";
    // AllocBuffers reports success with 1, AppendData with 0. Of 12 bytes the first append takes
    // 8; a second would need 16, so it is refused whole and m_nAppended stays 8.
    ASSERT_EQ(client.AllocBuffers(12), 1);
    EXPECT_EQ(client.AppendData(data, 8), 0);
    EXPECT_EQ(client.m_bBuf1Free, 0);
    EXPECT_EQ(client.AppendData(data, 8), -1);
    EXPECT_EQ(client.m_nAppended, 8);
}

TEST_F(JobClientTest, JobGoesOutInBlocksAndMovesOnAtEachAcknowledgement)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Declared after the server, so it is destroyed first. The accepted socket is a child of the
    // server, which would otherwise delete it before this pointer does.
    std::unique_ptr<QTcpSocket> peer;
    QByteArray received;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer.reset(server.nextPendingConnection());
        QObject::connect(peer.get(), &QTcpSocket::readyRead, [&] { received += peer->readAll(); });
    });
    // Replaces the default 5000 with the port the system picked, and must be set before event 4
    // connects.
    client.m_nServerPort = server.serverPort();
    ASSERT_EQ(client.AllocBuffers(1024), 1);

    // The event returns before the connection is up. The armed timer covers the wait and is killed
    // once the connection moves the state to 257.
    ASSERT_EQ(OnJobClientEvent(client, 4), 0);
    EXPECT_TRUE(host.Armed(TIMER_JOB_CLIENT_CONNECT));
    ASSERT_TRUE(RunUntil([&] { return g_nClientJobState == 257; }));
    EXPECT_EQ(client.m_bConnected, 1);
    EXPECT_FALSE(host.Armed(TIMER_JOB_CLIENT_CONNECT));

    const BYTE header[6] = {'H', 'E', 'A', 'D', 'E', 'R'};
    client.AppendData(header, 6);
    client.StartJobTransfer();
    ASSERT_TRUE(RunUntil([&] { return g_nClientJobState == 513; }));
    ASSERT_TRUE(RunUntil([&] { return received == "HEADER"; }));
    // Appending marked the buffer as taken; it is free again once the block has gone out.
    EXPECT_EQ(client.m_bBuf1Free, 1);

    // The state is set by hand to skip the steps in between; the peer's answer then moves it on.
    // No copy was counted, so the text is "0 /".
    g_nClientJobState = 1793;
    peer->write("ok");
    ASSERT_TRUE(RunUntil([&] { return g_nClientJobState == 24833; }));
    EXPECT_EQ(jobs.strCopies, "0 /");

    // From this state an answer finishes the job: completion box, state 0, and the job tab told
    // last.
    g_nClientJobState = 0xE400;
    peer->write("ok");
    ASSERT_TRUE(RunUntil([&] { return boxes.Count("Printing was completed.") == 1; }));
    EXPECT_EQ(g_nClientJobState, 0);
    EXPECT_EQ(jobs.calls.back(), "job tab end");
}

} // namespace
