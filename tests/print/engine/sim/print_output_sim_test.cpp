// Jobs and patterns through the job state machine, the pumps and the sender threads into the
// simulated controller, over the simulated card and over simulated USB: what arrives, the
// NEXT and BEFD handshake, pause, cancel and the send splits.

#include "print_output_sim_fixture.h"
#include "print_stream_reader.h"

#include "print/engine/dma_send_thread.h"
#include "platform/pci_dio14.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_screens.h"
#include "print/engine/usb_link.h"
#include "link/async_pci_socket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace printsim;
using engine_test::EngineJob;

namespace {

constexpr DWORD kMiB = 0x100000;

// Stages bytes as a pattern builder does and enters the pattern start.
void StagePattern(const std::vector<BYTE>& bytes, int nRepeat)
{
    // Success is 1 from AllocDataBuffers but 0 from AppendBytes.
    ASSERT_EQ(g_printOutput.AllocDataBuffers(static_cast<DWORD>(bytes.size() + 64)), 1);
    ASSERT_EQ(g_printOutput.AppendBytes(bytes.data(), static_cast<DWORD>(bytes.size())), 0);
    // With nRepeat 0 the pattern goes out once; with 3 it goes out three times. The send count
    // starts at 0 because the tab's values are global and outlive a test.
    g_calibrationTabPattern.m_nCalibPrintState = nRepeat;
    g_calibrationTabPattern.m_nCalibSendCount = 0;
    g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStatePatternStart;
}

// A head block: its header twice, the data and the trailer.
std::string HeadBlockBytes(char chHead, DWORD nLength, BYTE byFill)
{
    // Escape, two fixed characters, the head letter, eight hex digits and four spaces make 16
    // characters, and the terminating null makes 17. A whole block is therefore 32 + nLength + 8
    // bytes.
    char szHeader[17];
    std::snprintf(szHeader, sizeof szHeader, "%c#D%c%08X    ", 0x1B, chHead, nLength);
    std::string s = std::string(szHeader, 16) + std::string(szHeader, 16);
    s += std::string(nLength, static_cast<char>(byFill));
    s += std::string("\x34\x12\xDD\xFF\xCD\xAB\x78\x56", 8);
    return s;
}

// The bytes run 3, 10, 17 and so on modulo 256. As 7 is odd, the sequence repeats after 256 bytes
// and not sooner.
std::vector<BYTE> Pattern(std::size_t n)
{
    std::vector<BYTE> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(i * 7 + 3);
    return v;
}

class WholeJob : public PrintOutputSimTest, public ::testing::WithParamInterface<bool> {};

// Runs the same job twice: first through the engine directly for a reference stream, then through
// the state machine, pump and sender to the controller. The decoded registers, band passes and
// head data must match the reference, whichever path carried them.
TEST_P(WholeJob, ReachesTheControllerAsBandEngineAStagedIt)
{
    const bool bOverUsb = GetParam();
    const EngineJob job = SmallJob(3);
    // What engine A stages for this job, handed over directly.
    const engine_test::JobOutput reference = engine_test::RunEngineJob(job, folder);
    ASSERT_EQ(reference.nStart, 0);
    const engine_test::StreamRead expected = engine_test::ReadPrintStream(reference.stream);
    ASSERT_EQ(expected.error, "");
    ASSERT_GE(expected.bandPasses.size(), 3u);

    ConnectNotices();
    OpenInterface(bOverUsb);
    const std::string images = sandbox.dir().file("images");
    KeepBlocks();
    // The image folder is set for the USB run alone, where one image per head block is expected,
    // eight to a band pass.
    if (bOverUsb)
        Machine([&](CSimMachine& m) { m.PrintInput().SetImageFolder(images); });
    engine_test::OpenEngineJob(job, folder);
    const std::vector<int> trace = RunJob();

    // The trace holds changes of state, so 513 stands in it once although the job passes through
    // it for several bands. The band count is therefore checked separately.
    EXPECT_EQ(trace, (std::vector<int>{257, 513, 769, 770, 0xE000, 8, 0}));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, expected.bandPasses.size()) << "513 once per band";
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    EXPECT_EQ(stats.bytes, reference.stream.size());
    ASSERT_EQ(stats.jobs.size(), 1u);
    const SimJobStats& got = stats.jobs[0];
    EXPECT_EQ(got.headers, 1);
    EXPECT_TRUE(got.ended);
    for (const auto& [name, value] : expected.registers)
        EXPECT_EQ(got.Register(name), value) << name;
    ASSERT_EQ(got.bandPasses.size(), expected.bandPasses.size());
    ASSERT_EQ(blocks.size(), expected.bandPasses.size() * 8);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Blocks arrive head by head within a band pass. Block 17 belongs to pass index 17 / 8 = 2
        // and head index 17 % 8 = 1; the controller counts passes from 1, so it reports pass 3.
        const engine_test::HeadBlockRead& want = expected.bandPasses[i / 8][i % 8];
        EXPECT_EQ(blocks[i].head, want.chHead);
        EXPECT_EQ(blocks[i].pass, static_cast<int>(i / 8) + 1);
        EXPECT_TRUE(blocks[i].data == want.data) << "band pass " << i / 8 << " head " << i % 8;
    }
    if (bOverUsb) {
        EXPECT_EQ(static_cast<std::size_t>(Machine([](CSimMachine& m) { return m.PrintInput().ImagesWritten(); })),
                  expected.bandPasses.size() * 8);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(images), std::filesystem::directory_iterator{}),
                  static_cast<std::ptrdiff_t>(expected.bandPasses.size() * 8));
    }

    // The job's end gave the buffers back: a late BEFD finds nothing to send again.
    g_bandEngineC1A.FreeBuffers();
    const ULONGLONG nBytes = InputBytes();
    sim.SendBefd();
    // The flag can be seen here because a tick pumps first and runs the events afterwards: the
    // notice sets it after the pump, and the predicate looks before the next pump takes it. The
    // ticks below must then clear the request without sending a byte.
    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_bResendRequest == 1; }));
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes);
    EXPECT_EQ(g_printOutput.m_bResendRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(OverEachPath, WholeJob, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Usb" : "Card"; });

// Treats NEXT as a permit that is used up by one hand-over. The piece counter shows what went out,
// and m_bPciDataFull shows that the following band is staged. The blocks of 30 ticks give a
// wrongly released buffer time to show up.
TEST_F(PrintOutputSimTest, OnlyANextLetsTheNextBufferGoAndOneNextLetsOneGo)
{
    // No notification socket: the tests play the controller's NEXT themselves.
    OpenInterface(false);
    engine_test::OpenEngineJob(SmallJob(4), folder);
    ASSERT_EQ(g_printOutput.BeginJob(), 0);
    // The job header needs no NEXT.
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 1 && g_printOutput.m_bPciDataFull == 1; }));
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(CardPieces(), 1u) << "the first band waits for its NEXT";
    EXPECT_EQ(g_printOutput.m_nState, kJobStateFeed);

    // NEXT twice while the buffer waits: one hand-over.
    g_printOutput.m_bNextAllowed = 1;
    // The flag has no count, so the second NEXT adds nothing to the first.
    g_printOutput.m_bNextAllowed = 1;
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 2 && g_printOutput.m_bPciDataFull == 1; }));
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(CardPieces(), 2u);

    // A NEXT that comes before the buffer is full lets it go as soon as it is.
    g_printOutput.m_bNextAllowed = 1;
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 3; }));
    // The early NEXT is used up by the hand-over. Were it still set, the band staged next would
    // leave at once and the count would go past 3.
    EXPECT_EQ(g_printOutput.m_bNextAllowed, 0);
    ASSERT_TRUE(TickUntil([&] { return g_printOutput.m_bPciDataFull == 1; }));
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(CardPieces(), 3u);
}

// Both paths run in one test on the same simulated controller, so its job list grows from round to
// round. Each round therefore finds its own job relative to nJob.
TEST_F(PrintOutputSimTest, WhilePausedOneBufferIsPreparedAndNothingIsSent)
{
    for (bool bOverUsb : {false, true}) {
        SCOPED_TRACE(bOverUsb ? "usb" : "card");
        ConnectNotices();
        OpenInterface(bOverUsb);
        const std::size_t nJob = Stats().jobs.size();
        engine_test::OpenEngineJob(SmallJob(4), folder);
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        ASSERT_TRUE(
            TickUntil([&] { return Stats().jobs.size() == nJob + 1 && !Stats().jobs.back().bandPasses.empty(); }));
        window.bPaused = TRUE;
        // What was handed over before the pause arrives; then nothing more.
        for (int i = 0; i < 60; ++i)
            Tick();
        // The pause does not call back a buffer that is already with a sender. The byte count is
        // taken once the senders have finished and, over the card, the transfer has completed;
        // otherwise late bytes would look like sending during the pause.
        ASSERT_TRUE(TickUntil([&] {
            return !g_usbLink.UsbTransferRunning() && !DmaSenderRunning()
                   && (bOverUsb || LOGIC_CheckCompletion(0) != 0);
        }));
        ASSERT_TRUE(SentBytesArrived());
        const ULONGLONG nBytes = InputBytes();
        // The band work beside the ticks may take a while (the sanitizers slow it down).
        EXPECT_TRUE(TickUntil([&] { return g_printOutput.m_bPciDataFull == 1; }));
        for (int i = 0; i < 60; ++i)
            Tick();
        EXPECT_EQ(InputBytes(), nBytes);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 1);
        // The staged band is counted as done by the engine but has not reached the controller,
        // hence the one more. The sum works because this job's resolution prints a band in one
        // pass.
        EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, Stats().jobs.back().bandPasses.size() + 1) << "exactly one band ahead";
        // A re-send waits for the resume too.
        sim.SendBefd();
        for (int i = 0; i < 30; ++i)
            Tick();
        EXPECT_EQ(InputBytes(), nBytes);
        window.bPaused = FALSE;
        EXPECT_TRUE(TickUntil([&] { return g_printOutput.m_nState == 0; }));
        EXPECT_EQ(screens.calls.back(), "CPrintTab::OnPrintEnd");
        screens.calls.clear();
        // Leaves the next round, or the destructor, a fresh start: USB is shut down once, and the
        // closed socket lets ConnectNotices find a single client again.
        if (bOverUsb) {
            g_usbLink.ShutdownUsb(&window);
            bUsb = false;
            CUsbSimBus::Instance().UnplugAll();
        }
        g_pciSocket.HardClose();
    }
}

// The buffer splits into a piece of 16 MiB and one of 8 bytes, so one complete send is two pieces.
TEST_F(PrintOutputSimTest, ABefdSendsTheLastBufferAgainAlsoOneThatComesDuringAResend)
{
    OpenInterface(false);
    // Two pieces a send: a re-send goes a piece per tick.
    const std::vector<BYTE> bytes = Pattern(16 * kMiB + 8);
    StagePattern(bytes, 0);
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 2 && !DmaSenderRunning(); }));
    EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);

    // The request is set by hand, as no notification socket is connected in this test.
    g_printOutput.m_bResendRequest = 1;
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 3; }));
    EXPECT_NE(g_printOutput.m_nDirectRemain, 0u);
    // Another BEFD while the first re-send still has its second piece to go.
    g_printOutput.m_bResendRequest = 1;
    // Two pieces for the first send, two for the first re-send and two for the second make six.
    // Had the second request cut the first re-send short, there would be five pieces and fewer
    // than three times the bytes.
    ASSERT_TRUE(TickUntil([&] { return CardPieces() == 6 && g_printOutput.m_nDirectRemain == 0; }));
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(CardPieces(), 6u);
    EXPECT_EQ(CardBytes(), 3 * bytes.size());
    EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent) << "a re-send leaves the state alone";
}

// Three sends of 4096 bytes make 12288, and the 8 bytes of the end bring the total to 12296. The
// input count is compared with nBefore because the controller's counter runs on across both
// rounds.
TEST_F(PrintOutputSimTest, ARepeatedPatternGoesOutAsOftenAsAskedThenItsEnd)
{
    for (bool bOverUsb : {false, true}) {
        SCOPED_TRACE(bOverUsb ? "usb" : "card");
        CSimulatedPciDio14::Instance().Reset();
        OpenInterface(bOverUsb);
        const ULONGLONG nBefore = InputBytes();
        const std::vector<BYTE> bytes = Pattern(4096);
        StagePattern(bytes, 3);
        ASSERT_TRUE(TickUntil([&] { return g_printOutput.m_nState == kJobStatePatternSent; }));
        // The state can reach its resting value while a sender is still at work, so the arrival of
        // the bytes is awaited separately.
        EXPECT_TRUE(TickUntil([&] { return InputBytes() - nBefore == 3 * bytes.size(); }));
        for (int i = 0; i < 20; ++i)
            Tick();
        EXPECT_EQ(g_calibrationTabPattern.m_nCalibSendCount, 3);
        EXPECT_EQ(InputBytes() - nBefore, 3 * bytes.size());
        // The pattern's end: the staged job end goes out once and the machine rests.
        const BYTE end[8] = {' ', 0x1B, '&', 'C', ' ', 0x1B, '&', 'E'};
        // Clears the repeat count before the end is staged, so the end is not taken for another
        // repeated pattern.
        g_calibrationTabPattern = {};
        g_printOutput.AppendBytes(end, sizeof end);
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStatePatternEnd;
        // No socket is connected here, so the NEXT for this buffer is given by hand.
        g_printOutput.m_bNextAllowed = 1;
        ASSERT_TRUE(TickUntil([&] { return InputBytes() - nBefore == 3 * bytes.size() + 8; }));
        EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);
        if (bOverUsb) {
            g_usbLink.ShutdownUsb(&window);
            bUsb = false;
            CUsbSimBus::Instance().UnplugAll();
        }
    }
}

// Checks the split for the sender thread and for the re-send. The number of pieces is the length
// divided by 16 MiB, rounded up: 8 bytes over 32 MiB need a third piece, and a length of 0 sends
// none.
TEST_F(PrintOutputSimTest, TheCardSendsPiecesOfAtMost16MiB)
{
    struct Case {
        DWORD nBytes;
        ULONGLONG nPieces;
    };
    const Case cases[] = {{16 * kMiB, 1}, {16 * kMiB + 8, 2}, {32 * kMiB + 8, 3}, {0, 0}};
    std::vector<BYTE> buffer = Pattern(32 * kMiB + 8);
    for (bool bResend : {false, true}) {
        for (const Case c : cases) {
            // The re-send splits by the same rule; its longest case is enough.
            if (bResend && c.nPieces != 3)
                continue;
            SCOPED_TRACE(std::to_string(c.nBytes) + (bResend ? " re-sent" : " handed over"));
            // Sets the card's counters back to zero, so the piece and byte counts below belong to
            // this case alone.
            CSimulatedPciDio14::Instance().Reset();
            OpenInterface(false);
            if (bResend) {
                // The direct path is started on an idle card; the ticks then move its remaining
                // pieces until m_nDirectRemain is 0.
                ASSERT_TRUE(TickUntil([] { return LOGIC_CheckCompletion(0) != 0; }));
                g_printOutput.SendPcieDirect(buffer.data(), c.nBytes);
                ASSERT_TRUE(TickUntil([&] { return g_printOutput.m_nDirectRemain == 0 && LOGIC_CheckCompletion(0); }));
            } else {
                ASSERT_EQ(g_printOutput.AllocDataBuffers(64), 1);
                g_printOutput.HandOverPcie(buffer.data(), c.nBytes);
                // The sender reads from the test's own buffer, which must stay alive and unchanged
                // until the thread has finished and the card has completed.
                ASSERT_TRUE(TickUntil([&] { return !DmaSenderRunning() && LOGIC_CheckCompletion(0); }));
            }
            EXPECT_EQ(CardPieces(), c.nPieces);
            EXPECT_EQ(CardBytes(), c.nBytes);
        }
    }
    EXPECT_TRUE(messages.texts.empty()) << "every length was whole DMA words";
    const ULONGLONG nBefore = CardBytes();
    // 12 leaves a remainder of 4 when divided by 8, so one message is shown. The message does not
    // hold the transfer back, and all 12 bytes are counted.
    g_printOutput.HandOverPcie(buffer.data(), 12);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0],
              " Data length is not divisible by 8. \n\n Data Length 값이 8로 나누어 떨어지지 않음. ");
    EXPECT_TRUE(TickUntil([] { return !DmaSenderRunning() && LOGIC_CheckCompletion(0); }));
    EXPECT_EQ(CardBytes(), nBefore + 12) << "sent all the same";
}

// Raises the re-send request immediately after the hand-over. The re-send must not slip in between
// the sender's two pieces, because the controller would then decode a header in the middle of head
// data.
TEST_F(PrintOutputSimTest, AResendWaitsUntilTheSenderHasSentTheWholeLastBuffer)
{
    OpenInterface(false);
    // A job header and one band pass of 21 MB: two pieces, each keeping the card busy a while,
    // so the BEFD comes while the sender still has its second piece to go.
    const engine_test::JobOutput reference = engine_test::RunEngineJob(SmallJob(1), folder);
    // The first 168 bytes of the reference stream are the job header; the head blocks are built by
    // hand to reach the size.
    std::string unit = reference.stream.substr(0, 168);
    // One block is 664 * 4000 + 40 = 2,656,040 bytes. Eight of them and the header make 21,248,488
    // bytes, which is over 16 MiB (16,777,216) and divisible by 8.
    for (int h = 0; h < 8; ++h)
        unit += HeadBlockBytes(static_cast<char>('A' + h), 664 * 4000, static_cast<BYTE>(h + 1));
    ASSERT_GT(unit.size(), 16 * kMiB);
    std::vector<BYTE> buffer(unit.begin(), unit.end());
    CSimulatedPciDio14::Instance().SetBusyTime(std::chrono::milliseconds(100));
    ASSERT_EQ(g_printOutput.AllocDataBuffers(64), 1);
    g_printOutput.HandOverPcie(buffer.data(), static_cast<DWORD>(buffer.size()));
    g_printOutput.m_bResendRequest = 1;
    // Two pieces from the sender and two from the re-send. The last buffer is known to have gone
    // when nothing remains and the card reports completion.
    ASSERT_TRUE(TickUntil([&] {
        return CardPieces() == 4 && g_printOutput.m_nDirectRemain == 0 && LOGIC_CheckCompletion(0);
    })) << CardPieces()
        << " pieces, " << Stats().bytes << " bytes, " << g_printOutput.m_nDirectRemain << " to go";
    // Zero decoder errors together with two headers and two band passes show that the copies
    // arrived one after the other, not interleaved. They count as one job because the header is
    // the same.
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_EQ(stats.jobs[0].headers, 2) << "the same header again";
    EXPECT_EQ(stats.jobs[0].bandPasses.size(), 2u);
    EXPECT_EQ(stats.bytes, 2 * buffer.size());
}

class CancelInFlight : public PrintOutputSimTest, public ::testing::WithParamInterface<bool> {};

// Cancels while a transfer is under way, over the card or over USB, and checks three things: the
// senders have stopped, no further byte of the job arrives, and the next job is not disturbed by
// what was left behind.
TEST_P(CancelInFlight, StopsTheSenderAndTheControllerDropsTheJob)
{
    const bool bOverUsb = GetParam();
    ConnectNotices();
    OpenInterface(bOverUsb);
    engine_test::OpenEngineJob(SmallJob(4), folder);
    ASSERT_EQ(g_printOutput.BeginJob(), 0);
    ASSERT_TRUE(TickUntil([&] { return Stats().jobs.size() == 1 && !Stats().jobs[0].bandPasses.empty(); }));
    // The next buffer stays in flight.
    if (bOverUsb)
        CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(150));
    else
        CSimulatedPciDio14::Instance().SetBusyTime(std::chrono::seconds(30));
    // Over the card: the controller has the band and the card is still busy with it.
    ASSERT_TRUE(TickUntil([&] {
        return bOverUsb ? g_usbLink.UsbSending() == 1
                        : LOGIC_CheckCompletion(0) == 0 && Stats().jobs[0].bandPasses.size() >= 2;
    }));
    // Taken just before the cancel, so the text found below cannot come from an earlier part of
    // the log.
    const LogMark log;
    // The controller is told first, then the engine, in the order that the cancel wait dialog
    // follows.
    AbortOnController();
    EXPECT_EQ(g_printOutput.CancelJob(), 0);

    engine_test::ExpectCancelled();
    EXPECT_FALSE(DmaSenderRunning());
    EXPECT_FALSE(g_usbLink.UsbTransferRunning());
    if (!bOverUsb) {
        EXPECT_NE(LOGIC_CheckCompletion(0), 0) << "the card's DMA logic is armed again";
    }
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintCancelled"}));
    if (LogMark::Held()) {
        EXPECT_NE(log.Since().find("Printing was cancelled."), std::string::npos);
    }
    EXPECT_FALSE(Printing());
    // The card's last piece was with the controller before the cancel; the USB transfer in
    // progress is the last to arrive.
    if (bOverUsb) {
        ASSERT_TRUE(SentBytesArrived());
    }
    // The baseline is taken after the last transfer has landed. Over USB that needs the wait
    // above, or the tail of the transfer would count as new data.
    const ULONGLONG nBytes = InputBytes();
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes) << "nothing of the cancelled job follows";
    EXPECT_FALSE(Stats().jobs[0].ended);

    // The next job prints whole.
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(0));
    // Without this the next job's pieces would each hold the card for 30 s, and RunJob would run
    // into its time limit.
    CSimulatedPciDio14::Instance().SetBusyTime(std::chrono::milliseconds(0));
    screens.calls.clear();
    engine_test::OpenEngineJob(SmallJob(2), folder);
    const std::vector<int> trace = RunJob();
    EXPECT_EQ(trace.back(), 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    const SimStreamStats stats = Stats();
    // The cancelled job stays in the list as entry 0 without an end, so the new job is entry 1.
    ASSERT_EQ(stats.jobs.size(), 2u);
    EXPECT_TRUE(stats.jobs[1].ended);
    EXPECT_EQ(stats.jobs[1].error, "");
}

INSTANTIATE_TEST_SUITE_P(OverEachPath, CancelInFlight, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Usb" : "Card"; });

TEST_F(PrintOutputSimTest, ACancelInAnyStateReturnsToIdleAndRearmsTheCard)
{
    // The job's end stays unreported, so the wait for it lasts.
    Machine([](CSimMachine& m) { m.Timings().printEndDelayMs = 600000; });
    OpenInterface(false);
    // The print end is delayed by 600,000 ms, ten times the default limit of TickUntil, so
    // kJobStateWaitEnd cannot pass by itself. The last state belongs to a pattern and is entered
    // through StagePattern instead of BeginJob.
    for (int nState : {kJobStateStart, kJobStateFeed, kJobStateClose, kJobStateWaitEnd, kJobStatePatternRepeat}) {
        SCOPED_TRACE(nState);
        if (nState == kJobStatePatternRepeat) {
            // A repeat count of 1000 keeps the pattern going long enough to be cancelled in the
            // middle.
            StagePattern(Pattern(4096), 1000);
        } else {
            engine_test::OpenEngineJob(SmallJob(2), folder);
            ASSERT_EQ(g_printOutput.BeginJob(), 0);
        }
        // NEXT is given by hand while the state is not reached, so a full buffer waits in it;
        // what was sent before has reached the controller.
        ASSERT_TRUE(TickUntil([&] {
            const bool bCardIdle = !DmaSenderRunning() && LOGIC_CheckCompletion(0) != 0;
            // Once the state is reached no more NEXT is given, and ticking goes on until the card
            // is idle. The byte count taken after the cancel then has no transfer still under way.
            if (g_printOutput.m_nState == nState)
                return bCardIdle;
            if (bCardIdle)
                g_printOutput.m_bNextAllowed = 1;
            return false;
        }));
        // Drops the calls of the earlier rounds, so the last entry checked below was made by this
        // cancel.
        screens.calls.clear();
        AbortOnController();
        EXPECT_EQ(g_printOutput.CancelJob(), 0);
        engine_test::ExpectCancelled();
        EXPECT_NE(LOGIC_CheckCompletion(0), 0);
        EXPECT_EQ(screens.calls.back(), "OnPrintCancelled");
        EXPECT_FALSE(Printing());
        const ULONGLONG nBytes = InputBytes();
        for (int i = 0; i < 20; ++i)
            Tick();
        EXPECT_EQ(InputBytes(), nBytes);
    }
}

// Unplugs the device with a band staged, asks for both a hand-over and a re-send, and expects
// neither to be lost or carried out until the device is back.
TEST_F(PrintOutputSimTest, WhileTheUsbDeviceIsGoneTheStagedBufferWaitsForItsReturn)
{
    OpenInterface(true);
    engine_test::OpenEngineJob(SmallJob(4), folder);
    ASSERT_EQ(g_printOutput.BeginJob(), 0);
    // Header and first band out, the next band staged and waiting for its NEXT.
    ASSERT_TRUE(TickUntil([&] {
        const bool bIdle = !g_usbLink.UsbTransferRunning() && g_printOutput.m_bPciDataFull == 1;
        // With one band done, that band is staged and gets its NEXT. The wait ends when the second
        // band is staged and USB is idle, so at that point nothing but a NEXT is lacking.
        if (bIdle && g_bandEngineC1A.m_nBandsDone == 1)
            g_printOutput.m_bNextAllowed = 1;
        return bIdle && g_bandEngineC1A.m_nBandsDone == 2;
    }));
    ASSERT_TRUE(SentBytesArrived());
    const LogMark log;
    const ULONGLONG nBytes = InputBytes();
    CUsbSimBus::Instance().UnplugAll();
    OnUsbDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    // Both requests are set, so the missing device is what keeps the buffer from going out.
    g_printOutput.m_bNextAllowed = 1;
    g_printOutput.m_bResendRequest = 1;
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes);
    EXPECT_EQ(g_printOutput.m_bPciDataFull, 1) << "kept, not rotated away";
    EXPECT_EQ(g_printOutput.m_bResendRequest, 1) << "kept for the return";

    CUsbSimBus::Instance().Plug();
    OnUsbDeviceChange(DBT_DEVICEARRIVAL);
    EXPECT_EQ(g_nPrintInterface, 2);
    // The re-send is withdrawn here, so the job goes on with the staged band instead of repeating
    // the one before it.
    g_printOutput.m_bResendRequest = 0;
    // Up to here the test gave NEXT by hand; from now on the controller's own notices carry the
    // job to its end.
    ConnectNotices();
    ASSERT_TRUE(TickUntil([&] { return g_printOutput.m_nState == 0; }));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    EXPECT_TRUE(stats.jobs[0].ended);
    if (LogMark::Held()) {
        const std::string text = log.Since();
        for (const char* line :
             {"USB connection is disconnected.", "USB is connected.", "Re-open the USB.", "USB is re-connected."})
            EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

// Covers a transfer that reports failure and one that moves no data. In both cases the sender
// gives up, and the job must stay unfinished and not be reported as printed.
TEST_F(PrintOutputSimTest, AUsbTransferThatFailsStopsTheBufferAndTheJobDoesNotEnd)
{
    for (const auto fault : {CUsbSimBus::TransferFault::Fail, CUsbSimBus::TransferFault::MovesNothing}) {
        SCOPED_TRACE(static_cast<int>(fault));
        ConnectNotices();
        OpenInterface(true);
        const std::size_t nJob = Stats().jobs.size();
        engine_test::OpenEngineJob(SmallJob(3), folder);
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        // The fault is set after the header has arrived, so the controller has an open job when
        // the transfers begin to fail.
        ASSERT_TRUE(TickUntil([&] { return Stats().jobs.size() == nJob + 1 && Stats().jobs.back().headers == 1; }));
        const LogMark log;
        CUsbSimBus::Instance().SetTransferFault(fault);
        // A loaded machine may take longer than the ticks below to hand the next buffer over.
        if (LogMark::Held()) {
            EXPECT_TRUE(TickUntil(
                [&] { return log.Since().find("USB Thread Break : Maybe Device Gone.") != std::string::npos; }));
        }
        for (int i = 0; i < 100; ++i)
            Tick();
        EXPECT_NE(g_printOutput.m_nState, 0);
        EXPECT_TRUE(screens.calls.empty()) << "no end is reported";
        EXPECT_FALSE(g_usbLink.UsbTransferRunning());
        CUsbSimBus::Instance().SetTransferFault(CUsbSimBus::TransferFault::None);
        // The cancel makes screen calls of its own, so they are cleared afterwards; the next round
        // expects an empty list.
        g_printOutput.CancelJob();
        screens.calls.clear();
        g_usbLink.ShutdownUsb(&window);
        bUsb = false;
        CUsbSimBus::Instance().UnplugAll();
        g_pciSocket.HardClose();
        // Ends the half-received job at the controller as well, since the next round waits for a
        // new entry in the job list.
        AbortOnController();
    }
}

} // namespace
