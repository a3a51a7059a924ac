// The simulated controller's command link, seen from a client as the console is one.

#include "request_parser.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

using simtest::Bytes;
using simtest::ChecksumHolds;
using simtest::ConsoleFrame;
using simtest::CRecordingSocket;
using simtest::FrameComplete;
using simtest::RunUntil;

namespace {

// The command is the third byte of a frame: A5 60, command, address low byte first, data length,
// data, checksum. A frame without data is thus 7 bytes long, and one with four data bytes 11.
constexpr BYTE kRead = 0x12;
constexpr BYTE kWrite = 0x34;
constexpr BYTE kStatus = 0x9A;

// Command and count keep their defaults, and the test fills in the address. The checks rely on a
// default rule hitting one request: after "no reply" the same request is sent again and must be
// answered.
SimFaultRule Fault(SimReplyFault fault, int nDelayMs = 0)
{
    SimFaultRule rule;
    rule.fault = fault;
    rule.delayMs = nDelayMs;
    return rule;
}

// Gives each test a simulator of its own and a client already connected to its command port, so
// registers and fault rules do not carry over from one test to the next.
class CommandLink : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(client.ConnectTo(fx.sim.CommandPort())); }

    // A reply that is missing or too short yields 0xEE instead of a read out of bounds. None of
    // the values expected through this helper is 0xEE, so a short reply fails the comparison.
    static BYTE At(const QByteArray& a, qsizetype i) { return i < a.size() ? static_cast<BYTE>(a[i]) : 0xEE; }

    QByteArray Transact(const std::vector<BYTE>& request, int nTimeoutMs = 3000)
    {
        return simtest::Transact(client, request, nTimeoutMs);
    }

    // Six header bytes come first, so index 6 is data byte 0. The address is a register and the
    // read asks for its four bytes.
    BYTE ReadByte0(WORD address) { return At(Transact(ConsoleFrame(kRead, address, 4)), 6); }

    // The order of the members matters: the simulator is built before the client and destroyed
    // after it.
    simtest::SimFixture fx;
    CRecordingSocket client;
};

} // namespace

TEST_F(CommandLink, StatusRequestGetsTheSixtyByteBlock)
{
    SimStatusBlock block;
    block.errorWord = 0x0201;
    // 36005 is 0x8CA5, sent low byte first as A5 8C 00: 165 + 140 * 256 = 36005. It fits in three
    // bytes, which is why the check below stops at data[12].
    block.totalPrintTime = 36005;
    block.controlFlags = SimStatusBlock::kHeadUp;
    fx.sim.WithMachine([&](CSimMachine& m) { m.SetStatusBlock(block); });

    const std::vector<BYTE> request = ConsoleFrame(kStatus, 0x66C1, 38);
    // The literal bytes pin the helper's framing, so that a mistake shared by the helper and the
    // simulator cannot cancel out. The length 0x26 is the 38 passed in.
    ASSERT_EQ(request, (std::vector<BYTE>{0xA5, 0x60, 0x9A, 0xC1, 0x66, 0x26, 0xB9}));
    const QByteArray reply = Transact(request);
    // 6 header bytes, 60 of data and the checksum. The request names 38, yet the reply carries the
    // whole block and says so in its length byte, 0x3C.
    ASSERT_EQ(reply.size(), 67);
    EXPECT_EQ(reply.left(6), QByteArray("\xA5\x60\x9A\xC1\x66\x3C", 6));
    EXPECT_TRUE(ChecksumHolds(reply));
    const std::vector<BYTE> data = Bytes(reply.mid(6, 60));
    EXPECT_EQ(data[0], 0x01);
    EXPECT_EQ(data[1], 0x02);
    EXPECT_EQ(data[9] & 1, 1) << "no print running";
    EXPECT_EQ(data[10] | (data[11] << 8) | (data[12] << 16), 36005);
    EXPECT_EQ(data[31], SimStatusBlock::kHeadUp);

    // Each of the three addresses answers with its own block.
    block.errorWord = 0x7F;
    // With an address the block is set for that address; the shorter call above filled the one
    // read at 0x66C1.
    fx.sim.WithMachine([&](CSimMachine& m) { m.SetStatusBlock(0x66C3, block); });
    const QByteArray third = Transact(ConsoleFrame(kStatus, 0x66C3, 38));
    ASSERT_EQ(third.size(), 67);
    EXPECT_EQ(static_cast<BYTE>(third[4]), 0x66);
    EXPECT_EQ(static_cast<BYTE>(third[3]), 0xC3);
    EXPECT_EQ(static_cast<BYTE>(third[6]), 0x7F);
}

TEST_F(CommandLink, WriteAndReadRoundTripByteForByte)
{
    const std::vector<BYTE> write{0xA5, 0x60, 0x34, 0x00, 0x70, 0x04, 0x11, 0x22, 0x33, 0x44, 0x4E};
    ASSERT_EQ(ConsoleFrame(kWrite, 0x7000, 4, {0x11, 0x22, 0x33, 0x44}), write);
    // A write is acknowledged by a frame with the same command and address, length 0 and no data.
    EXPECT_EQ(Bytes(Transact(write)), (std::vector<BYTE>{0xA5, 0x60, 0x34, 0x00, 0x70, 0x00, 0xFC}));

    const std::vector<BYTE> read{0xA5, 0x60, 0x12, 0x00, 0x70, 0x04, 0x1A};
    ASSERT_EQ(ConsoleFrame(kRead, 0x7000, 4), read);
    EXPECT_EQ(Bytes(Transact(read)),
              (std::vector<BYTE>{0xA5, 0x60, 0x12, 0x00, 0x70, 0x04, 0x11, 0x22, 0x33, 0x44, 0x70}));

    // A read asks for its length, whatever was written; what was never written reads 0.
    const QByteArray longer = Transact(ConsoleFrame(kRead, 0x7000, 8));
    EXPECT_EQ(Bytes(longer.mid(6, 8)), (std::vector<BYTE>{0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0}));
    // The reads in between must not be counted, so the one write is the whole count.
    EXPECT_EQ(fx.sim.WithMachine([](CSimMachine& m) { return m.CountRequests(kWrite, 0x7000); }), 1);
}

TEST_F(CommandLink, ScriptedFaultsAreWhatTheClientSees)
{
    struct Case {
        const char* name;
        SimFaultRule rule;
        std::function<void(CommandLink&, const std::vector<BYTE>&)> check;
    };
    // The rules are bound to this address; reads of 0x7000 serve as the control that must stay
    // unaffected.
    const WORD address = 0x7014;
    const std::vector<Case> cases = {
        {"no reply", Fault(SimReplyFault::NoReply),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             // Silence can only be seen by waiting, so the timeout is cut to 300 ms instead of the
             // usual 3000.
             EXPECT_FALSE(FrameComplete(t.Transact(request, 300)));
             EXPECT_TRUE(FrameComplete(t.Transact(request))) << "the next request is answered";
         }},
        {"late reply", Fault(SimReplyFault::LateReply, 400),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             // Transact gives up after 100 ms and the reply is held for 400, so the frame turns up
             // afterwards in client.received, whole and with a good checksum.
             EXPECT_FALSE(FrameComplete(t.Transact(request, 100)));
             EXPECT_TRUE(RunUntil([&] { return FrameComplete(t.client.received); }));
             EXPECT_TRUE(ChecksumHolds(t.client.received));
         }},
        {"bad checksum", Fault(SimReplyFault::BadChecksum),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             const QByteArray reply = t.Transact(request);
             // An ASSERT in a lambda leaves only the lambda. It guards the lines after it here,
             // but the loop over the cases goes on.
             ASSERT_EQ(reply.size(), 11);
             EXPECT_FALSE(ChecksumHolds(reply));
         }},
        {"split into single bytes", Fault(SimReplyFault::SplitBytes),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             const QByteArray reply = t.Transact(request);
             ASSERT_EQ(reply.size(), 11);
             EXPECT_TRUE(ChecksumHolds(reply));
             EXPECT_GT(t.client.nReceives, 1);
         }},
        {"wrong address", Fault(SimReplyFault::WrongAddress),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             const QByteArray reply = t.Transact(request);
             ASSERT_EQ(reply.size(), 11);
             // The reply names 0x7015 where 0x7014 was asked, and its checksum is right, so a
             // client can notice the fault only by comparing addresses.
             EXPECT_EQ(static_cast<BYTE>(reply[3]), 0x15);
             EXPECT_EQ(static_cast<BYTE>(reply[4]), 0x70);
             EXPECT_TRUE(ChecksumHolds(reply));
         }},
        {"connection closed", Fault(SimReplyFault::CloseConnection),
         [](CommandLink& t, const std::vector<BYTE>& request) {
             // This case has to stay last in the table: the client is not connected again, and a
             // case after it would have no link.
             EXPECT_FALSE(FrameComplete(t.Transact(request, 300)));
             EXPECT_TRUE(RunUntil([&] { return !t.client.closes.empty(); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the rule is copied to receive its address. It is added just
        // before the request it is meant for.
        SimFaultRule rule = c.rule;
        rule.address = address;
        fx.sim.WithMachine([&](CSimMachine& m) { m.Faults().Add(rule); });
        c.check(*this, ConsoleFrame(kRead, address, 4));
        // Requests to other addresses were never affected.
        if (client.closes.empty()) {
            EXPECT_TRUE(FrameComplete(Transact(ConsoleFrame(kRead, 0x7000, 4))));
        }
    }
}

TEST_F(CommandLink, ActionRegistersAreDoneAfterTheirDelay)
{
    struct Case {
        WORD start;
        WORD done;
        BYTE outcome; // 0: not scripted
        BYTE expected;
    };
    // Writing to start sets the action off and done reads 0 until it has ended. Without a scripted
    // outcome it ends with 1; a scripted value appears in done as it is.
    const Case cases[] = {
        {0x7010, 0x7014, 0, 1}, // cleaning
        {0x7020, 0x7024, 2, 2}, // washing, ended on a sensor fault
        {0x7100, 0x7104, 3, 3}, // belt home answering a value the console does not know
        {0x5054, 0x505C, 0, 1}, // head gap end, mode 1, shares the done register
        {0x5010, 0x5094, 0, 1}, // carriage release, done in its state register
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        fx.sim.WithMachine([&](CSimMachine& m) {
            // The delay of 300 ms leaves time to read the done register while the action is still
            // running. It must be set before the write that starts the action.
            m.SetActionDelay(c.start, 300);
            if (c.outcome)
                m.SetActionOutcome(c.start, c.outcome);
        });
        ASSERT_TRUE(FrameComplete(Transact(ConsoleFrame(kWrite, c.start, 4, {1, 0, 0, 0}))));
        EXPECT_EQ(ReadByte0(c.done), 0) << "still running";
        // Every poll is a full request and reply. An incomplete reply would end the wait with
        // 0xEE, which the comparison after it then rejects.
        EXPECT_TRUE(RunUntil([&] { return ReadByte0(c.done) != 0; }));
        EXPECT_EQ(ReadByte0(c.done), c.expected);
    }
}

TEST_F(CommandLink, RegistersThatAreNotPlainActions)
{
    // The head lift is done when its state register's byte 1 (moving) reads 0.
    ASSERT_TRUE(FrameComplete(Transact(ConsoleFrame(kWrite, 0x1004, 4, {1, 0, 1, 0}))));
    // Index 7 is data byte 1, behind the six header bytes.
    EXPECT_EQ(At(Transact(ConsoleFrame(kRead, 0x1008, 4)), 7), 1);
    EXPECT_TRUE(RunUntil([&] { return At(Transact(ConsoleFrame(kRead, 0x1008, 4)), 7) == 0; }));
    EXPECT_EQ(ReadByte0(0x1008), 1) << "heads up";
    // The lift also shows in the status block, where byte 31 holds the control flags.
    EXPECT_EQ(fx.sim.WithMachine([](CSimMachine& m) { return m.StatusBytes(0x66C1)[31]; }), SimStatusBlock::kHeadUp);

    // Clearing alarms clears the bits of the mask in the alarm word at once.
    SimStatusBlock block;
    // 0x0101 sets bit 0 in byte 0 and in byte 1. The mask written next has 01 in byte 0 alone, so
    // that bit goes and byte 1 keeps its 1: the alarm word reads 0, 1.
    block.errorWord = 0x0101;
    fx.sim.WithMachine([&](CSimMachine& m) { m.SetStatusBlock(block); });
    Transact(ConsoleFrame(kWrite, 0x0040, 8, {0x01, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(Transact(ConsoleFrame(kRead, 0x0044, 8)).mid(6, 8)), (std::vector<BYTE>{0, 1, 0, 0, 0, 0, 0, 0}));

    // The firmware handshake is answered at once.
    Transact(ConsoleFrame(kWrite, 0x0002, 4, {0x55, 0, 0, 0}));
    // The value is written to 0x0002 and read back from 0x0003, its neighbour.
    EXPECT_EQ(ReadByte0(0x0003), 0x55);
}

TEST_F(CommandLink, PrintControlRegistersEndWhereTheirScreensLook)
{
    struct Case {
        WORD start;
        WORD state;
        int byte;
        BYTE expected;
    };
    // The order of the rows counts: pause leaves byte 0 of 0x0110 at 1, and only then does the 0
    // expected from resume prove anything. The field byte counts within the data, so the check
    // adds the 6 header bytes.
    const Case cases[] = {
        {0x0100, 0x010C, 2, 1}, // abort: the job has stopped
        {0x5300, 0x010C, 5, 1}, // pattern start: the pattern print has ended
        {0x0104, 0x0110, 0, 1}, // pause: paused
        {0x0108, 0x0110, 0, 0}, // resume
        {0x004C, 0x0048, 0, 0}, // refill overtime reset: nothing pending
    };
    // The pending flag is set beforehand; a register never written reads 0, and the refill row
    // would pass without a reset.
    fx.sim.WithMachine([](CSimMachine& m) { m.Registers().SetByte(0x0048, 0, 1); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_TRUE(FrameComplete(Transact(ConsoleFrame(kWrite, c.start, 4, {1, 0, 0, 0}))));
        // Eight bytes are read because the pattern row looks at data byte 5, beyond a four-byte
        // register.
        EXPECT_TRUE(RunUntil([&] { return At(Transact(ConsoleFrame(kRead, c.state, 8)), 6 + c.byte) == c.expected; }));
    }
    // Byte 0 of the print state is the print-ended flag.
    EXPECT_EQ(At(Transact(ConsoleFrame(kRead, 0x010C, 8)), 6), 1);
}

TEST_F(CommandLink, StepDoneEventOnDemand)
{
    // The client can see its connect succeed before the simulator has taken the connection in. An
    // event sent in that gap would have no receiver, so the test waits for the client to be
    // counted.
    ASSERT_TRUE(RunUntil([&] { return fx.sim.CommandClients() == 1; }));
    fx.sim.SendStepDoneEvent();
    ASSERT_TRUE(RunUntil([&] { return client.received.size() == 7; }));
    // The event comes without a request: a write frame to address 0xFFFF with length 0, hence 7
    // bytes.
    EXPECT_EQ(Bytes(client.received), (std::vector<BYTE>{0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x00, 0x6E}));
}

TEST(SimRequestParser, FramesInAnyPiecesAmongNoise)
{
    std::vector<BYTE> stream{0x00, 0xA5, 0x61}; // noise, a start with a wrong mark
    const std::vector<BYTE> read = ConsoleFrame(kRead, 0x1234, 8);
    std::vector<BYTE> bad = ConsoleFrame(kWrite, 0x0040, 2, {1, 2});
    // One flipped bit spoils the checksum while the frame keeps its form. It goes to BadChecksums
    // and not to DroppedBytes, which stays at the three noise bytes 00 A5 61.
    bad.back() ^= 1; // wrong checksum: dropped whole
    const std::vector<BYTE> write = ConsoleFrame(kWrite, 0x0040, 2, {3, 4});
    const std::vector<BYTE>* frames[] = {&read, &bad, &write};
    for (const auto* f : frames)
        stream.insert(stream.end(), f->begin(), f->end());

    CSimRequestParser parser;
    std::vector<SimRequest> got;
    // Feeding one byte per call is the hardest split: the parser has to keep its place between
    // calls, also after the false start A5 61.
    for (BYTE b : stream)
        parser.Feed(&b, 1, [&](const SimRequest& r) { got.push_back(r); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, kRead);
    EXPECT_EQ(got[0].address, 0x1234);
    // For a read the length is the number of bytes wanted, and no data follows in the request; the
    // parser must not wait for eight more bytes.
    EXPECT_EQ(got[0].length, 8);
    EXPECT_EQ(got[1].data, (std::vector<BYTE>{3, 4}));
    EXPECT_EQ(parser.BadChecksums(), 1u);
    EXPECT_EQ(parser.DroppedBytes(), 3u);
}

TEST(SimStatusBlock, FieldsSitAtTheirOffsets)
{
    SimStatusBlock b;
    // The values are built so that every byte tells its place: the lowest byte is 01 and the sixth
    // 06, so a swapped byte order or a shifted field shows up as a wrong number.
    b.errorWord = 0x060504030201ull;
    b.subTankLow = 0x11;
    b.eventFlags = 0x12;
    b.machineFlags = 0x13;
    b.printFlags = 0x80;
    b.totalPrintTime = 0x24232221;
    b.inkBlock = {1, 2, 3, 4, 5, 0, 1, 2, 9};
    b.ioStatus = 0x34333231;
    b.printProgress = 0x44434241;
    b.controlFlags = 0x30;
    b.printedLength = 0x54535251;
    b.feedComp = {0x64636261, 0x68676665, 0x6C6B6A69, 0x706F6E6D};
    b.feedCompCount = 0x71;
    b.feedCompLinear2 = 0x84838281;
    const auto s = b.Serialize();
    // For the wider fields the first and last bytes are checked, which fixes both position and
    // width: totalPrintTime, for one, fills 10 to 13 with 21 to 24. Bytes 53 to 55 are a gap that
    // stays 0, and the block ends at byte 59.
    const std::pair<std::size_t, BYTE> expected[]
        = {{0, 0x01},  {5, 0x06},  {6, 0x11},  {7, 0x12},  {8, 0x13},  {9, 0x80},  {10, 0x21}, {13, 0x24}, {14, 1},
           {22, 9},    {23, 0x31}, {26, 0x34}, {27, 0x41}, {30, 0x44}, {31, 0x30}, {32, 0x51}, {35, 0x54}, {36, 0x61},
           {47, 0x6C}, {48, 0x6D}, {51, 0x70}, {52, 0x71}, {53, 0},    {55, 0},    {56, 0x81}, {59, 0x84}};
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(s[offset], value) << "byte " << offset;
}
