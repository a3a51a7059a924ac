// Print data from the simulated card to the simulated controller: the notification link's
// notices, the print-state flag and the data path test.

#include "data_test_pattern.h"
#include "head_image_writer.h"
#include "platform/pci_dio14.h"
#include "platform/pci_dio14_sim.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using simtest::ConsoleFrame;
using simtest::CRecordingSocket;
using simtest::RunUntil;
using simtest::SyntheticJob;

namespace {

// Two links run beside the card: one collects the notices the simulator sends unasked, the other
// carries request and reply. They stay separate because Transact clears the received bytes of the
// socket it uses, which would lose notices.
class PrintDataPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSimulatedPciDio14::Instance().Reset();
        ASSERT_TRUE(notices.ConnectTo(fx.sim.NoticePort()));
        ASSERT_TRUE(command.ConnectTo(fx.sim.CommandPort()));
        // The client can see its connection before the simulator has registered it. Without this
        // wait the first NEXT could go out with nobody listed to receive it.
        ASSERT_TRUE(RunUntil([&] { return fx.sim.NoticeClients() == 1; }));
        ASSERT_NE(OpenDAQDevice(0), -1);
        ASSERT_NE(LOGIC_Init(0), 0);
    }
    void TearDown() override { CSimulatedPciDio14::Instance().Reset(); }

    // One piece, sent when the card is ready; returns once the controller has it.
    void SendPiece(const BYTE* p, std::size_t n)
    {
        ASSERT_TRUE(RunUntil([] { return LOGIC_CheckCompletion(0) != 0; }));
        ASSERT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(n), p), 1);
        // The second wait makes the order of events certain for the caller: whatever it checks
        // next happens after the hand-over.
        ASSERT_TRUE(RunUntil([] { return LOGIC_CheckCompletion(0) != 0; }));
    }
    void SendPiece(const std::vector<BYTE>& v) { SendPiece(v.data(), v.size()); }

    // A full reply is 67 bytes: 6 bytes of frame head, 60 of data and the checksum. Data byte 9
    // has bit 0 clear while a print runs. A missing or short reply also gives false, so a false
    // result alone does not prove that the controller answered.
    bool Printing()
    {
        const QByteArray reply = simtest::Transact(command, ConsoleFrame(0x9A, 0x66C2, 38));
        return reply.size() == 67 && (static_cast<BYTE>(reply[6 + 9]) & 1) == 0;
    }

    simtest::SimFixture fx;
    CRecordingSocket notices;
    CRecordingSocket command;
};

} // namespace

TEST_F(PrintDataPath, NextFollowsEachConsumedBufferAndThePrintFlagFollowsThePrint)
{
    SyntheticJob job;
    EXPECT_FALSE(Printing());

    SendPiece(job.Header());
    // The received text is never cleared in this test, so it grows by one NEXT for each consumed
    // buffer and the comparison also catches a surplus notice.
    EXPECT_TRUE(RunUntil([&] { return notices.received == "NEXT"; }));
    EXPECT_TRUE(Printing());

    // Half a band is not a consumed buffer.
    const std::vector<BYTE> band = job.Band(0);
    SendPiece(band.data(), band.size() / 2);
    // An absent notice cannot be waited for, so the event loop runs for 100 ms to give a wrong one
    // time to arrive.
    simtest::RunFor(100);
    EXPECT_EQ(notices.received, "NEXT");
    SendPiece(band.data() + band.size() / 2, band.size() - band.size() / 2);
    EXPECT_TRUE(RunUntil([&] { return notices.received == "NEXTNEXT"; }));

    SendPiece(job.Band(1));
    SendPiece(job.End());
    // Four notices in all: the header, the two bands and the end of the job each count as one
    // buffer.
    EXPECT_TRUE(RunUntil([&] { return notices.received == "NEXTNEXTNEXTNEXT"; }));
    EXPECT_TRUE(RunUntil([&] { return !Printing(); }));
}

TEST_F(PrintDataPath, PatternZeroEndsOnlyWhenThePrintDataJobHasPrinted)
{
    constexpr BYTE kRead = 0x12;
    constexpr BYTE kWrite = 0x34;
    // The pattern counts as ended only when data bytes 2 and 5 are both 1. The size is checked
    // first so that a reply cut short is never indexed.
    const auto PatternEnded = [&] {
        const QByteArray reply = simtest::Transact(command, ConsoleFrame(kRead, 0x010C, 8));
        return reply.size() >= 14 && reply[6 + 2] == 1 && reply[6 + 5] == 1;
    };
    SyntheticJob job;
    SendPiece(job.Header());
    // The print must be seen running before the pattern starts, otherwise the pattern could end at
    // once and the test would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return Printing(); }));
    simtest::Transact(command, ConsoleFrame(kWrite, 0x5300, 4, {0, 0, 0, 0}));
    // Well past the action delay, the job still printing.
    simtest::RunFor(400);
    EXPECT_FALSE(PatternEnded());
    SendPiece(job.Band(0));
    SendPiece(job.Band(1));
    SendPiece(job.End());
    EXPECT_TRUE(RunUntil([&] { return PatternEnded(); }));
}

TEST_F(PrintDataPath, RejectedDataBringsNoNext)
{
    std::vector<BYTE> header = SyntheticJob().Header();
    // Byte 4 is the first byte of the job mode command, right after the 4-byte job start, so the
    // decoder has already accepted a job start when it meets the error.
    header[4] = 'x';
    SendPiece(header);
    simtest::RunFor(100);
    EXPECT_TRUE(notices.received.isEmpty());
    EXPECT_EQ(fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().errors; }), 1);
}

TEST_F(PrintDataPath, BefdOnDemand)
{
    fx.sim.SendBefd();
    EXPECT_TRUE(RunUntil([&] { return notices.received == "BEFD"; }));
}

TEST_F(PrintDataPath, TheDataPathTestComparesTheNextMebibyte)
{
    struct Case {
        const char* name;
        bool spoil;
        BYTE result;
    };
    for (const Case c : {Case{"intact", false, 1}, Case{"one bit wrong", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Both writes are made anew for each case, before the block is sent, so the second case
        // does not lean on the state left by the first.
        ASSERT_TRUE(simtest::FrameComplete(simtest::Transact(command, ConsoleFrame(0x34, 0x0114, 4, {0xCF, 0, 0, 0}))));
        ASSERT_TRUE(simtest::FrameComplete(simtest::Transact(command, ConsoleFrame(0x34, 0xD008, 4, {1, 0, 0, 0}))));
        std::vector<BYTE> block = sim::DataTestPattern();
        // Index 4 * 300 is the lowest byte of word 300, and the XOR with 0x10 flips exactly one
        // bit of the mebibyte.
        if (c.spoil)
            block[4 * 300] ^= 0x10;
        SendPiece(block);
        QByteArray reply;
        // Data byte 0 turns 1 when the comparison has finished, and only then is byte 1 read as
        // the result. The reply is 11 bytes: 6 of head, 4 of data and the checksum.
        ASSERT_TRUE(RunUntil([&] {
            reply = simtest::Transact(command, ConsoleFrame(0x12, 0xD00C, 4));
            return reply.size() == 11 && reply[6] == 1;
        }));
        EXPECT_EQ(static_cast<BYTE>(reply[7]), c.result);
    }
    // The test block never reached the stream decoder.
    EXPECT_EQ(fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().bytes; }), 0u);
}

// This test builds its own fixture because the image folder has to be in the configuration when
// the simulator starts. The folder is declared first, so it is destroyed last and outlives the
// simulator that writes into it.
TEST(PrintDataImages, OnePngPerHeadAndBandPass)
{
    helmo_test::TempDir images;
    simtest::SimFixture fx(simtest::SimFixture::FastTimings(), images.path());
    CSimulatedPciDio14::Instance().Reset();
    ASSERT_NE(OpenDAQDevice(0), -1);
    ASSERT_NE(LOGIC_Init(0), 0);
    const std::vector<BYTE> stream = SyntheticJob().All();
    ASSERT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(stream.size()), stream.data()), 1);
    ASSERT_TRUE(RunUntil([] { return LOGIC_CheckCompletion(0) != 0; }));
    // Two band passes of eight heads give 16 images. The names checked next are those of job 1,
    // pass 2, for the first and the last head.
    EXPECT_EQ(fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().ImagesWritten(); }), 16);
    for (char head : {'A', 'H'})
        EXPECT_TRUE(std::filesystem::exists(images.file(CSimHeadImageWriter::FileName(1, 2, head))));
    CSimulatedPciDio14::Instance().Reset();
}

TEST(DataTestPattern, WordsAsTheConsoleFillsThem)
{
    const std::vector<BYTE>& p = sim::DataTestPattern();
    // The words are put together from bytes, lowest byte first, so the check does not depend on
    // the byte order of the host.
    auto word = [&](std::size_t w) {
        return static_cast<DWORD>(p[4 * w] | (p[4 * w + 1] << 8) | (p[4 * w + 2] << 16) | (p[4 * w + 3] << 24));
    };
    ASSERT_EQ(p.size(), 0x100000u);
    // clang-format off
    const std::pair<std::size_t, DWORD> expected[] = {
        {0, 0}, {1, 0xFFFFFFFF}, {2, 0x55555555}, {3, 0xAAAAAAAA}, {4, 1}, {35, 0x80000000}, {36, 0},
        {291, 255}, {292, 0}, {293, 0x100}, {548 + 255, 0xFF0000}, {804 + 1, 0x01000000}, {1059, 0xFF000000},
        {1060, 0}, {262143, 0}};
    // clang-format on
    for (const auto& [w, v] : expected)
        EXPECT_EQ(word(w), v) << "word " << w;
}

namespace {

// The three values are compared as one, so a test waits for a single reply in which all of them
// are right together. The stream operator below makes a failed comparison readable.
struct Reported {
    DWORD phase = 0;
    DWORD printedUm = 0;
    bool paused = false;
    bool operator==(const Reported&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reported& r)
{
    return os << "phase " << r.phase << ", " << r.printedUm << " um" << (r.paused ? ", paused" : "");
}

// The offset counts from the first data byte, which is byte 6 of the frame, and the lowest byte
// comes first: 10 27 00 00 gives 10000. Each char is cast to BYTE before widening, since a signed
// char of 0x80 or more would otherwise fill the upper bits with ones. The caller must have checked
// the length.
DWORD U32At(const QByteArray& reply, int nOffset)
{
    DWORD v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<DWORD>(static_cast<BYTE>(reply[6 + nOffset + i])) << (8 * i);
    return v;
}

class PrintReport : public PrintDataPath {
protected:
    // Bytes 27-30, 32-35 and 31 bit 0 of the status block, and the pause state register.
    Reported Status()
    {
        const QByteArray reply = simtest::Transact(command, ConsoleFrame(0x9A, 0x66C1, 38));
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the empty status returned. That status equals the idle one, but the test still
        // fails.
        EXPECT_EQ(reply.size(), 67);
        if (reply.size() != 67)
            return {};
        return {U32At(reply, 27), U32At(reply, 32), (static_cast<BYTE>(reply[6 + 31]) & 1) != 0};
    }
    bool PauseState()
    {
        const QByteArray reply = simtest::Transact(command, ConsoleFrame(0x12, 0x0110, 4));
        return reply.size() >= 7 && reply[6] == 1;
    }
    void Write(WORD address)
    {
        const QByteArray reply = simtest::Transact(command, ConsoleFrame(0x34, address, 4, {1, 0, 0, 0}));
        ASSERT_TRUE(simtest::FrameComplete(reply));
    }
};

} // namespace

// 600 dpi along in one pass: a band is 2,558 lines; the second band ends the 4,000 lines.
TEST_F(PrintReport, ThePhaseCountsTheBandPassesAndTheLengthTheLinesPrinted)
{
    SyntheticJob job;
    job.height = 4000;
    EXPECT_EQ(Status(), (Reported{0, 0, false}));
    SendPiece(job.Header());
    EXPECT_TRUE(RunUntil([&] { return Status() == Reported{1, 0, false}; }));
    SendPiece(job.Band(0));
    // Lines become micrometres at 25,400 per inch, multiplied before dividing: 2558 * 25400 / 600
    // is 108288, rounded down. The second band adds only the remaining 1442 lines, and 4000 lines
    // give 169333.
    EXPECT_TRUE(RunUntil([&] { return Status() == Reported{1, 2558 * 25400 / 600, false}; })) << Status();
    SendPiece(job.Band(1));
    EXPECT_TRUE(RunUntil([&] { return Status() == Reported{2, 4000 * 25400 / 600, false}; })) << Status();
    SendPiece(job.End());
    EXPECT_TRUE(RunUntil([&] { return !Printing(); }));
    // The count the job ended at stays until the next job starts.
    EXPECT_EQ(Status(), (Reported{2, 4000 * 25400 / 600, false}));
    SendPiece(job.Header());
    EXPECT_TRUE(RunUntil([&] { return Status() == Reported{1, 0, false}; })) << Status();
}

TEST_F(PrintReport, AnAbortEndsThePauseOfTheJobItStops)
{
    SyntheticJob job;
    SendPiece(job.Header());
    SendPiece(job.Band(0));
    // Here 0x0104 asks for the pause, which takes effect later and is therefore polled, while
    // 0x0100 aborts. The abort has acted by the time its reply is in, so the checks after it do
    // not wait.
    Write(0x0104);
    ASSERT_TRUE(RunUntil([&] { return PauseState() && Status().paused; }));
    Write(0x0100);
    EXPECT_FALSE(PauseState());
    EXPECT_FALSE(Status().paused);
    EXPECT_FALSE(Printing());

    // A pause still under way when the abort comes does not complete after it.
    SendPiece(job.Header());
    Write(0x0104);
    Write(0x0100);
    // 150 ms outlasts the 40 ms action delay of FastTimings, so a pause that survived the abort
    // would have had time to appear.
    simtest::RunFor(150);
    EXPECT_FALSE(PauseState());
    EXPECT_FALSE(Status().paused);
}
