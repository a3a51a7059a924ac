// Register transactions against the simulated controller: results, resends, time-outs,
// faults of the reply, and what keeps running while a caller waits.

#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/controller_address.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "link_sim_fixture.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

using linktest::LinkSimTest;
using linktest::RunFor;
using linktest::RunUntil;

// The command stands in the third byte of a request; Requests and AddFault pick out requests by it
// together with the register address.
constexpr BYTE kRead = 0x12;
constexpr BYTE kWrite = 0x34;
const BYTE kOne[4] = {1, 0, 0, 0};

class TransactionTest : public LinkSimTest {
protected:
    // Tests of this fixture start with the link up; LinkDownTest leaves this step out to watch the
    // connecting itself.
    void SetUp() override { ConnectLink(); }
};

TEST_F(TransactionTest, ReadAndWriteComeBackDone)
{
    // Two little-endian words: 1 for the done state, then 0x22, 0x11, which is read back as
    // 0x1122.
    Machine([](CSimMachine& m) { m.Registers().Write(REG_CLEANING_DONE, {1, 0, 0x22, 0x11}); });

    EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), 1);
    EXPECT_EQ(host.control.m_nCleaningDone, 1);
    EXPECT_EQ(host.control.m_nCleaningValue, 0x1122);
    EXPECT_EQ(protocol.WriteRegister(REG_CLEANING_START, kOne, 4), 1);
    EXPECT_EQ(protocol.m_bBusy, 0);

    EXPECT_EQ(Requests(kRead, REG_CLEANING_DONE), 1);
    EXPECT_EQ(Requests(kWrite, REG_CLEANING_START), 1);
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Registers().Read(REG_CLEANING_START, 4); }),
              (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(TransactionTest, SilentControllerGetsSevenSendsAndTwoAfterAboutTwoPointEightSeconds)
{
    // A count of -1 keeps the fault in force without end, so no resend gets a reply.
    AddFault({SimReplyFault::NoReply, REG_CLEANING_DONE, kRead, -1});

    // Timers and posted work of the thread go on while the caller waits.
    int nTicks = 0, nBusyTicks = 0;
    // The timer lives on the waiting thread, so it can tick only if ReadRegister keeps handling
    // events. Each tick adds m_bBusy, so equal counts at the end mean that the flag was 1 at every
    // tick.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++nTicks;
        nBusyTicks += protocol.m_bBusy;
    });
    tick.start(100);
    bool bPostedRan = false;
    // Queued, so it runs once events are handled, which is inside the wait; called directly it
    // would find m_bBusy still 0.
    QMetaObject::invokeMethod(
        &tick, [&] { bPostedRan = protocol.m_bBusy == 1; }, Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), 2);
    const qint64 nElapsed = clock.elapsed();

    EXPECT_EQ(Requests(kRead, REG_CLEANING_DONE), 7);
    // Seven waits in about 2.8 seconds make 400 ms each. The bounds leave a little room below for
    // timer accuracy and more above for a slow machine.
    EXPECT_GE(nElapsed, 2700);
    EXPECT_LT(nElapsed, 4500);
    EXPECT_EQ(protocol.m_bBusy, 0);
    EXPECT_TRUE(bPostedRan);
    EXPECT_GE(nTicks, 20);
    EXPECT_EQ(nBusyTicks, nTicks);
    // The wait after the last send expires too, so there are seven expiries, not six.
    EXPECT_EQ(host.expiries[TIMER_REPLY_TIMEOUT], 7);
}

TEST_F(TransactionTest, WithResendingOffOneWaitEndsIt)
{
    // Just one reply is withheld: a resend would be answered and return 1, so the 2 below also
    // proves that none went out.
    AddFault({SimReplyFault::NoReply, REG_ERROR_CLEAR, kWrite, 1});
    const BYTE mask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};

    protocol.m_bResendOnTimeout = 0;
    EXPECT_EQ(protocol.WriteRegister(REG_ERROR_CLEAR, mask, 8), 2);

    EXPECT_EQ(Requests(kWrite, REG_ERROR_CLEAR), 1);
    EXPECT_EQ(protocol.m_bResendOnTimeout, 1);
}

TEST_F(TransactionTest, ReplyAfterTheTransactionGaveUpIsStillTakenIn)
{
    Machine([](CSimMachine& m) { m.Registers().Write(REG_BELT_HOME_DONE, {2, 0, 0, 0}); });
    // 600 ms is longer than one wait of about 400 ms, so with resending off the transaction has
    // returned 2 before the reply arrives.
    AddFault({SimReplyFault::LateReply, REG_BELT_HOME_DONE, kRead, 1, 600});

    protocol.m_bResendOnTimeout = 0;
    EXPECT_EQ(protocol.ReadRegister(REG_BELT_HOME_DONE, 4), 2);
    EXPECT_EQ(host.control.m_nBeltHomeDone, 0);

    EXPECT_TRUE(RunUntil([&] { return host.control.m_nBeltHomeDone == 2; }, 2000));
}

TEST_F(TransactionTest, BadChecksumsAreResentQuietlyFourTimesThenTheOperatorIsTold)
{
    AddFault({SimReplyFault::BadChecksum, REG_WIPING_DONE, kRead, 1});
    EXPECT_EQ(protocol.ReadRegister(REG_WIPING_DONE, 4), 1);
    EXPECT_EQ(Requests(kRead, REG_WIPING_DONE), 2);
    EXPECT_TRUE(boxes.texts.empty());

    // Ten bad replies, then a good eleventh. Four are resent without a word and the fifth brings a
    // box, then the count starts again, so ten give two boxes and the read still ends with 1.
    AddFault({SimReplyFault::BadChecksum, REG_WASHING_DONE, kRead, 10});
    EXPECT_EQ(protocol.ReadRegister(REG_WASHING_DONE, 4), 1);
    EXPECT_EQ(Requests(kRead, REG_WASHING_DONE), 11);
    EXPECT_EQ(boxes.Count("(GUI) Communication checksum error occurs frequently."), 2);
}

TEST_F(TransactionTest, AWrongChecksumStartsTheTimeOutCountAfresh)
{
    // Faults for the same request are used up in the order they are added: silence, then the bad
    // checksum, then silence without end.
    AddFault({SimReplyFault::NoReply, REG_WIPING_DONE, kRead, 1});
    AddFault({SimReplyFault::BadChecksum, REG_WIPING_DONE, kRead, 1});
    AddFault({SimReplyFault::NoReply, REG_WIPING_DONE, kRead, -1});

    EXPECT_EQ(protocol.ReadRegister(REG_WIPING_DONE, 4), 2);
    // One time-out, the resend answered with a wrong checksum, then seven time-outs in a row.
    EXPECT_EQ(Requests(kRead, REG_WIPING_DONE), 9);
    // 1 + 7 expiries. Had the count carried on past the bad checksum, six more would have ended
    // it, giving 7 expiries and 8 requests.
    EXPECT_EQ(host.expiries[TIMER_REPLY_TIMEOUT], 8);
}

TEST_F(TransactionTest, ReplyInSingleBytesIsTaken)
{
    Machine([](CSimMachine& m) { m.Registers().Write(REG_HOME_CHECK_STATE, {2, 2, 7, 0}); });
    AddFault({SimReplyFault::SplitBytes, REG_HOME_CHECK_STATE, kRead, 1});

    EXPECT_EQ(protocol.ReadRegister(REG_HOME_CHECK_STATE, 4), 1);
    EXPECT_EQ(host.calibration.m_nHomeCheckState[2], 7);
    EXPECT_EQ(Requests(kRead, REG_HOME_CHECK_STATE), 1);
}

TEST_F(TransactionTest, ReplyForAnotherAddressRunsIntoTheTimeOut)
{
    // A reply with another address leaves the wait running, so it expires once and the resend,
    // answered properly, gives 1.
    AddFault({SimReplyFault::WrongAddress, REG_ROLLER_DONE, kRead, 1});

    EXPECT_EQ(protocol.ReadRegister(REG_ROLLER_DONE, 4), 1);
    EXPECT_EQ(Requests(kRead, REG_ROLLER_DONE), 2);
    EXPECT_EQ(host.expiries[TIMER_REPLY_TIMEOUT], 1);
}

TEST_F(TransactionTest, ControllerClosingTheLinkEndsTheTransactionWithoutReconnecting)
{
    AddFault({SimReplyFault::CloseConnection, REG_SPIRAL_DONE, kRead, 1});

    EXPECT_EQ(protocol.ReadRegister(REG_SPIRAL_DONE, 4), 3);
    EXPECT_EQ(g_guiSocket.m_bConnected, 0);
    EXPECT_EQ(g_guiSocket.m_bPeerClosed, 1);
    EXPECT_EQ(host.run.m_bRunLamp, 0);
    EXPECT_EQ(host.runLamp, (std::vector<BOOL>{FALSE}));
    for (int nID : {1006, 1004, 1617, 1011, 1013, 1014, 1026, 1016, 1618})
        EXPECT_EQ(host.enabled.at(nID), FALSE) << nID;

    // Cleared so that the count covers just the second read. The controller itself closed the
    // link, so this read must not arm the reconnect timer, unlike the first read in LinkDownTest.
    host.arms.clear();
    EXPECT_EQ(protocol.ReadRegister(REG_SPIRAL_DONE, 4), 3);
    EXPECT_EQ(host.arms.count(TIMER_GUI_RECONNECT), 0u) << "no reconnection after the controller closed";
}

TEST_F(TransactionTest, SecondTransactionFromInsideAWaitReturnsThreeWithoutSending)
{
    // The 150 ms delay puts the nested call, made at 50 ms, well inside the outer wait.
    AddFault({SimReplyFault::LateReply, REG_CLEAN_GAP_SET_DONE, kRead, 1, 150});
    int nNested = -1;
    QTimer::singleShot(50, [&] { nNested = protocol.ReadRegister(REG_CLEAN_HOME_RETURN_DONE, 4); });

    EXPECT_EQ(protocol.ReadRegister(REG_CLEAN_GAP_SET_DONE, 4), 1);

    EXPECT_EQ(nNested, 3);
    EXPECT_EQ(Requests(kRead, REG_CLEAN_HOME_RETURN_DONE), 0);
    EXPECT_EQ(protocol.m_wTxAddr, REG_CLEAN_GAP_SET_DONE);
}

TEST_F(TransactionTest, AlarmArrivingDuringATransactionIsRaisedWhenItEnds)
{
    SimStatusBlock block;
    block.errorWord = 0x08;
    Machine([&](CSimMachine& m) { m.SetStatusBlock(block); });
    AddFault({SimReplyFault::LateReply, REG_HEAD_GAP_REF_DONE, kRead, 1, 300});
    // 99 cannot be mistaken for a result: if the lambda that sets it did not run, the comparison
    // with 0 would fail.
    size_t nAlarmsDuring = 99;
    // A status request goes out while a transaction is waiting, where ReadRegister would return 3.
    // Its reply has time to arrive before the look at 250 ms, and the read is not answered until
    // 300 ms.
    QTimer::singleShot(30, [&] { protocol.RequestStatus(REG_STATUS_BLOCK, 38); });
    QTimer::singleShot(250, [&] { nAlarmsDuring = host.alarmLog.size(); });

    EXPECT_EQ(protocol.ReadRegister(REG_HEAD_GAP_REF_DONE, 4), 1);

    EXPECT_EQ(nAlarmsDuring, 0u);
    EXPECT_EQ(host.status.m_ErrorWord, 0x08u) << "the status reply was decoded during the wait";
    EXPECT_EQ(host.alarmLog, (std::vector<ULONGLONG>{0x08}));
    EXPECT_EQ(host.Posted(WM_ERROR_CHANGED), 1);
}

TEST_F(TransactionTest, StepDoneEventIsSeenWhateverTheLastRequest)
{
    ASSERT_EQ(protocol.ReadRegister(REG_FEED_MOVE_DONE, 4), 1);
    sim.SendStepDoneEvent();
    ASSERT_TRUE(RunUntil([&] { return host.nStepDone == 1; }));

    ASSERT_EQ(protocol.WriteRegister(REG_FEED_MOVE2_START, kOne, 4), 1);
    sim.SendStepDoneEvent();
    ASSERT_TRUE(RunUntil([&] { return host.nStepDone == 2; }));
}

TEST_F(TransactionTest, EveryWholeFrameResetsTheMissCountWhateverItsChecksum)
{
    // Bytes that form no frame: no sign of life.
    host.run.m_nAliveRetry = 5;
    // Two stray bytes, then the start of a frame whose length byte, 0x10, promises sixteen data
    // bytes while just one follows.
    for (const BYTE by : {0x00, 0x13, 0xA5, 0x60, 0x9A, 0xC1, 0x66, 0x10, 0xFF})
        protocol.OnReceiveByte(by);
    EXPECT_EQ(host.run.m_nAliveRetry, 5);

    sim.SendStepDoneEvent();
    ASSERT_TRUE(RunUntil([&] { return host.nStepDone == 1; }));
    EXPECT_EQ(host.run.m_nAliveRetry, 0) << "the step-done event";

    host.run.m_nAliveRetry = 5;
    AddFault({SimReplyFault::BadChecksum, REG_STATUS_BLOCK, 0x9A, 1});
    // The status poll timer is armed again once a status reply has been handled, even one with a
    // wrong checksum, so a rise in this count marks its arrival.
    const int nPolls = host.arms[TIMER_STATUS_POLL];
    ASSERT_EQ(protocol.RequestStatus(REG_STATUS_BLOCK, 38), 1);
    ASSERT_TRUE(RunUntil([&] { return host.arms[TIMER_STATUS_POLL] > nPolls; })) << "the status reply came";
    EXPECT_EQ(host.run.m_nAliveRetry, 0) << "a status reply with a wrong checksum";

    host.run.m_nAliveRetry = 5;
    ASSERT_EQ(protocol.RequestStatus(REG_STATUS_BLOCK, 38), 1);
    ASSERT_TRUE(RunUntil([&] { return host.run.m_nAliveRetry == 0; })) << "a whole status reply";
    host.run.m_nAliveRetry = 5;
    ASSERT_EQ(protocol.ReadRegister(REG_WIPING_DONE, 4), 1);
    EXPECT_EQ(host.run.m_nAliveRetry, 0) << "a whole read reply";
}

TEST_F(TransactionTest, StatusRequestsAskForTheThreeBlocks)
{
    for (int i = 0; i < 3; ++i) {
        // The blocks have consecutive addresses. RequestStatus returns without waiting, so the
        // loop waits for the request to arrive and then for its reply before asking for the next
        // block.
        EXPECT_EQ(protocol.RequestStatus(static_cast<WORD>(REG_STATUS_BLOCK + i), 38), 1);
        ASSERT_TRUE(RunUntil([&] { return Requests(0x9A, static_cast<WORD>(REG_STATUS_BLOCK + i)) == 1; }));
        ASSERT_TRUE(RunUntil([&] { return protocol.m_wStatusRxAddr == REG_STATUS_BLOCK + i; }));
    }
    EXPECT_EQ(host.armed[TIMER_STATUS_POLL], 80u);
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Requests().back().length; }), 38);
}

TEST_F(TransactionTest, SendErrorsOfTheLinkAreShown)
{
    // With lack of buffer space the request still gets through, hence 1; the two other errors end
    // in 2. The 7 in the last text is the length of a read request, which carries no data.
    struct Case {
        int nError;
        int nResult;
        const char* pszMessage;
    } cases[] = {
        {WSAENOBUFS, 1,
         "An operation on a socket could not be performed because the system lacked sufficient buffer space or "
         "because a queue was full."},
        {WSAECONNABORTED, 2, "An established connection was aborted by the software in your host machine."},
        {WSAECONNRESET, 2,
         "Server Socket failed to send : 10054\ndwBytes = -1, m_nBytesBufferSize = 7, m_nBytesSent = 0, "
         "m_nBytesBufferSize - m_nBytesSent = 7\nGetLastError() = 10054"},
    };
    for (const Case& c : cases) {
        // The case before may have left the socket closed, so the link is built anew when needed.
        if (g_guiSocket.m_hSocket == INVALID_SOCKET) {
            linktest::ResetLinkSockets();
            ConnectLink();
        }
        boxes.texts.clear();
        g_guiSocket.FailNextSends(c.nError, 1);
        // One send is made to fail; with resending on, a second one could hide the result of the
        // first.
        protocol.m_bResendOnTimeout = 0;
        EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), c.nResult) << c.nError;
        EXPECT_EQ(boxes.texts, (std::vector<CString>{c.pszMessage})) << c.nError;
        protocol.m_bResendOnTimeout = 1;
    }
    EXPECT_EQ(g_guiSocket.m_hSocket, INVALID_SOCKET) << "closed after the error";
}

class LinkDownTest : public LinkSimTest {};

TEST_F(LinkDownTest, TransactionWhileTheLinkIsDownReturnsThreeAndStartsConnecting)
{
    EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), 3);
    EXPECT_EQ(protocol.m_bBusy, 0);
    EXPECT_EQ(protocol.RequestStatus(REG_STATUS_BLOCK, 38), 3);

    EXPECT_TRUE(host.Armed(TIMER_GUI_RECONNECT));
    ASSERT_TRUE(RunUntil([] { return g_guiSocket.m_bConnected == 1; }));
    EXPECT_EQ(host.Posted(WM_LINK_CONNECTED), 1);
    EXPECT_EQ(host.posted.front().lParam, 1);
    EXPECT_FALSE(host.Armed(TIMER_GUI_RECONNECT));
    ASSERT_TRUE(RunUntil([] { return g_pciSocket.m_bConnected == 1; }));
    EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), 1);
}

TEST_F(LinkDownTest, NoConnectionOnceAutomaticConnectingIsOff)
{
    g_guiSocket.m_bAutoConnect = 0;
    // The next test gets 0 as well, although an attempt does start there, so the handle and the
    // client count have to tell the difference.
    EXPECT_EQ(g_guiSocket.ConnectToController(), 0);
    EXPECT_EQ(g_guiSocket.m_hSocket, INVALID_SOCKET);
    EXPECT_EQ(protocol.ReadRegister(REG_CLEANING_DONE, 4), 3);
    RunFor(100);
    EXPECT_EQ(sim.CommandClients(), 0);
}

TEST_F(LinkDownTest, ConnectionAttemptIsRetriedUntilTheControllerAnswers)
{
    // The offset is added to kCommandPort, so this aims the socket at a port on which nobody
    // listens.
    linktest::UsePortOffset(linktest::UnusedPort() - static_cast<int>(kCommandPort));
    ASSERT_EQ(g_guiSocket.ConnectToController(), 0);
    RunFor(200);
    EXPECT_EQ(g_guiSocket.m_bConnected, 0);
    EXPECT_EQ(host.armed[TIMER_GUI_RECONNECT], 4001u);
}

} // namespace
