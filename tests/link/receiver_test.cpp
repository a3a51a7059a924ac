// The byte receiver of the command link: frames in any pieces, replies told apart from status
// replies and the step-done event, and what a frame that does not fit leaves behind.

#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/register_frame.h"
#include "link/register_map.h"
#include "link_test_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using linktest::CTestLinkHost;
using Bytes = std::vector<BYTE>;

// Drives the link's byte receiver with frames that are whole, joined, damaged, cut short or
// surrounded by noise, and checks what it stores and signals. Helpers build frames as byte
// vectors, and the fixture sets the outstanding command and address before feeding them, because
// the receiver judges a reply against those. Status replies are matched against a separate command
// and address, so both kinds can be awaited at once. The checks read the reply state, the receive
// state, the timers and the host's members.
Bytes Frame(BYTE cmd, WORD addr, const Bytes& data)
{
    BYTE frame[kFrameBufferSize] = {};
    const int n = BuildRequestFrame(frame, cmd, addr, static_cast<BYTE>(data.size()), data.data(),
                                    static_cast<int>(data.size()));
    return Bytes(frame, frame + n);
}

// A request carries no data, yet its length byte holds the number of bytes wanted. Frame, in
// contrast, takes the length from the data it appends.
Bytes Request(BYTE cmd, WORD addr, BYTE len)
{
    BYTE frame[kFrameBufferSize] = {};
    const int n = BuildRequestFrame(frame, cmd, addr, len, nullptr, 0);
    return Bytes(frame, frame + n);
}

TEST(RegisterFrame, RequestsAreFramedByteForByte)
{
    // After the two lead bytes come command, address with the low byte first, length, data and
    // checksum. The checksum brings the sum of the bytes after 0xA5 to a multiple of 256; in the
    // second row 0x60 + 0x12 + 0x14 + 0x70 + 0x04 + 0x06 = 0x100.
    struct Case {
        Bytes frame;
        Bytes expected;
    } cases[] = {
        {Request(FRAME_CMD_STATUS, REG_STATUS_BLOCK, 38), {0xA5, 0x60, 0x9A, 0xC1, 0x66, 0x26, 0xB9}},
        {Request(FRAME_CMD_READ, REG_CLEANING_DONE, 4), {0xA5, 0x60, 0x12, 0x14, 0x70, 0x04, 0x06}},
        {Frame(FRAME_CMD_WRITE, REG_CLEANING_START, {1, 0, 0, 0}),
         {0xA5, 0x60, 0x34, 0x10, 0x70, 0x04, 0x01, 0x00, 0x00, 0x00, 0xE7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, c.expected);
}

class ReceiverTest : public ::testing::Test {
protected:
    ReceiverTest() : m_scoped(host) {}

    // The receiver keeps its position between calls, so a frame may be spread over several calls.
    // Nothing is asserted here, because many of the frames are meant to be refused.
    void Feed(const Bytes& bytes)
    {
        for (BYTE b : bytes)
            p.OnReceiveByte(b);
    }
    // Sets what the next reply is compared with, without sending anything. The reply state and
    // receive position are left as they are.
    void AfterRead(WORD addr)
    {
        p.m_byTxCmd = FRAME_CMD_READ;
        p.m_wTxAddr = addr;
    }
    void AfterWrite(WORD addr)
    {
        p.m_byTxCmd = FRAME_CMD_WRITE;
        p.m_wTxAddr = addr;
    }

    // Must stay ahead of p and m_scoped, since both are initialised from it.
    CTestLinkHost host;
    CGuiProtocol& p = host.protocol;

private:
    linktest::ScopedLinkHost m_scoped;
};

TEST_F(ReceiverTest, ReadReplyInSingleBytesIsStoredAsInOnePiece)
{
    const Bytes reply = Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {1, 0, 0x34, 0x12});

    AfterRead(REG_CLEANING_DONE);
    // Armed by hand so that the check for a stopped timer after the last byte means something.
    host.SetLinkTimer(TIMER_REPLY_TIMEOUT, 400);
    // Stops one short of the end: the 11-byte frame must stay incomplete through its first 10
    // bytes, and the checksum alone completes it.
    for (std::size_t i = 0; i + 1 < reply.size(); ++i) {
        p.OnReceiveByte(reply[i]);
        EXPECT_EQ(p.m_nReplyState, 0) << "complete before byte " << i;
    }
    p.OnReceiveByte(reply.back());

    EXPECT_EQ(p.m_nReplyState, 1);
    EXPECT_EQ(host.control.m_nCleaningDone, 1);
    EXPECT_EQ(host.control.m_nCleaningValue, 0x1234);
    EXPECT_FALSE(host.Armed(TIMER_REPLY_TIMEOUT));
    EXPECT_EQ(p.m_wRxAddr, REG_CLEANING_DONE);
}

TEST_F(ReceiverTest, StatusReplyAndRegisterReplyInOneBlockTakeTheirOwnPaths)
{
    // The status request has its own command and address, so the read set up next does not replace
    // it.
    p.m_byStatusCmd = FRAME_CMD_STATUS;
    p.m_wStatusAddr = REG_STATUS_BLOCK + 1;
    AfterRead(REG_WASHING_DONE);
    Bytes block(60, 0);
    block[0] = 0x04; // alarm bit 2
    Bytes both = Frame(FRAME_CMD_STATUS, REG_STATUS_BLOCK + 1, block);
    const Bytes reply = Frame(FRAME_CMD_READ, REG_WASHING_DONE, {2, 0, 0, 0});
    both.insert(both.end(), reply.begin(), reply.end());

    Feed(both);

    EXPECT_EQ(host.status.m_ErrorWord, 0x04u);
    EXPECT_EQ(host.control.m_nWashingDone, 2);
    EXPECT_EQ(p.m_nReplyState, 1);
    EXPECT_TRUE(host.Armed(TIMER_STATUS_POLL));
}

TEST_F(ReceiverTest, ReplyForAnotherAddressIsDroppedAtItsAddress)
{
    AfterRead(REG_CLEANING_DONE);
    Feed(Frame(FRAME_CMD_READ, REG_CLEANING_DONE + 8, {1, 0, 0, 0}));

    EXPECT_EQ(p.m_nReplyState, 0);
    EXPECT_EQ(host.control.m_nCleaningDone, 0);
    // The receiver is back at waiting for a start byte. The rest of the refused frame contains no
    // 0xA5, so it cannot begin a new one.
    EXPECT_EQ(p.m_nRxState, 0);
}

TEST_F(ReceiverTest, WrongChecksumMarksTheReplyAndStoresNothing)
{
    AfterRead(REG_CLEANING_DONE);
    Bytes reply = Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {1, 0, 0, 0});
    // One flipped bit is enough. State 2 differs from 0, so a damaged reply can be told from one
    // that has not arrived.
    reply.back() ^= 0x01;
    Feed(reply);

    EXPECT_EQ(p.m_nReplyState, 2);
    EXPECT_EQ(host.control.m_nCleaningDone, 0);
}

TEST_F(ReceiverTest, StepDoneEventIsRecognisedAfterAReadAndAfterAWrite)
{
    // The command byte 0x34 is that of a write, so after a write the address 0xFFFF and the length
    // 0 must tell the event from a reply. The last byte does not fit the checksum rule: the bytes
    // after 0xA5 sum to 0x2EC.
    const Bytes event = {0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x00, 0x5A}; // its checksum is not looked at

    AfterRead(REG_CLEANING_DONE);
    Feed(event);
    EXPECT_EQ(host.nStepDone, 1);

    AfterWrite(REG_CLEANING_START);
    Feed(event);
    EXPECT_EQ(host.nStepDone, 2);
    EXPECT_EQ(p.m_nReplyState, 0) << "the event is no reply to the write";

    // The write's own reply is still taken after the event.
    Feed(Frame(FRAME_CMD_WRITE, REG_CLEANING_START, {1, 0, 0, 0}));
    EXPECT_EQ(p.m_nReplyState, 1);
}

TEST_F(ReceiverTest, StepDoneEventWithALengthIsNotAnEvent)
{
    AfterRead(REG_CLEANING_DONE);
    // Same command and address as the event, but length 1 with a data byte, which must not count
    // as a finished step.
    Feed({0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x01, 0x00, 0x00});
    AfterWrite(REG_CLEANING_START);
    Feed({0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x01, 0x00, 0x00});

    EXPECT_EQ(host.nStepDone, 0);
}

TEST_F(ReceiverTest, StatusReplyWithWrongChecksumStillMovesTheKeepAliveOn)
{
    p.m_byStatusCmd = FRAME_CMD_STATUS;
    p.m_wStatusAddr = REG_STATUS_BLOCK;
    host.SetLinkTimer(TIMER_STATUS_TIMEOUT, 152);
    Bytes block(60, 0);
    block[0] = 0x01;
    Bytes reply = Frame(FRAME_CMD_STATUS, REG_STATUS_BLOCK, block);
    reply.back() ^= 0xFF;

    Feed(reply);

    EXPECT_FALSE(host.Armed(TIMER_STATUS_TIMEOUT));
    // The next poll is scheduled despite the bad checksum; otherwise one damaged block would leave
    // the status polling without a timer.
    EXPECT_EQ(host.armed[TIMER_STATUS_POLL], 80u);
    EXPECT_EQ(host.status.m_ErrorWord, 0u) << "a bad block is not decoded";
}

TEST_F(ReceiverTest, EveryWholeFrameResetsTheMissCountAndBytesThatFormNoneDoNot)
{
    // Takes the frame by value, so the intact original can still serve its own row.
    const auto spoilt = [](Bytes frame) {
        frame.back() ^= 0xFF;
        return frame;
    };
    const Bytes reply = Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {1, 0, 0, 0});
    const Bytes status = Frame(FRAME_CMD_STATUS, REG_STATUS_BLOCK, Bytes(60, 0));
    const Bytes cutShort(status.begin(), status.end() - 1);
    struct Case {
        const char* name;
        Bytes bytes;
        int nMissesAfter;
    };
    const Case cases[] = {
        {"a reply", reply, 0},
        {"a reply with a wrong checksum", spoilt(reply), 0},
        {"a status reply", status, 0},
        {"a status reply with a wrong checksum", spoilt(status), 0},
        {"the step-done event", {0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x00, 0x5A}, 0},
        {"bytes without a start byte", {0x60, 0x12, 0x14, 0x70, 0x04, 0x06}, 3},
        {"a status reply cut before its checksum", cutShort, 3},
        {"a reply for another address", Frame(FRAME_CMD_READ, REG_WIPING_DONE, {1, 0, 0, 0}), 3},
        {"a step-done event with a length", {0xA5, 0x60, 0x34, 0xFF, 0xFF, 0x01, 0x00, 0x5A}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfterRead(REG_CLEANING_DONE);
        p.m_byStatusCmd = FRAME_CMD_STATUS;
        p.m_wStatusAddr = REG_STATUS_BLOCK;
        // The status reply without its checksum leaves the receiver in the middle of a frame.
        // Without this reset, the next row's first byte would be taken as the missing checksum.
        p.m_nRxState = 0;
        // Starting at 3 makes a reset to 0 distinguishable from a count left alone.
        host.run.m_nAliveRetry = 3;
        Feed(c.bytes);
        EXPECT_EQ(host.run.m_nAliveRetry, c.nMissesAfter);
    }
}

TEST_F(ReceiverTest, ReplyLongerThanTheReceiverCanCountIsDropped)
{
    AfterRead(REG_FIRMWARE_VERSION);
    // The bytes end at the length field, so the state checked next shows that 251 is refused
    // there, before any data arrives.
    Feed({0xA5, 0x60, 0x12, 0x01, 0x00, 251});
    EXPECT_EQ(p.m_nRxState, 0);

    // The next frame is received normally.
    Bytes text(24, 'A');
    // The outstanding read is not set again: dropping the oversized frame must leave it valid. The
    // text fills its 24 bytes without a terminating zero.
    Feed(Frame(FRAME_CMD_READ, REG_FIRMWARE_VERSION, text));
    EXPECT_EQ(host.status.m_strFirmwareVersion, CString(std::string(24, 'A')));
}

TEST_F(ReceiverTest, ShortReplyReadsMissingBytesAsZeroNotAsTheLastReply)
{
    AfterRead(REG_CLEANING_DONE);
    Feed(Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {1, 0, 7, 0}));
    ASSERT_EQ(host.control.m_nCleaningDone, 1);

    // A valid frame of length 0 for the same address. The 1 and 7 of the previous reply must not
    // show through in the two members.
    Feed(Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {}));

    EXPECT_EQ(p.m_nReplyState, 1);
    EXPECT_EQ(host.control.m_nCleaningDone, 0);
    EXPECT_EQ(host.control.m_nCleaningValue, 0);
}

TEST_F(ReceiverTest, BytesOutsideAFrameAreSkippedUntilTheNextStart)
{
    AfterRead(REG_CLEANING_DONE);
    // Holds two traps: 0x60 and 0x12 without a start byte before them, and a 0xA5 whose next byte
    // is not 0x60. The real frame follows directly.
    Bytes noise = {0x00, 0x60, 0x12, 0xA5, 0x61};
    const Bytes reply = Frame(FRAME_CMD_READ, REG_CLEANING_DONE, {1, 0, 0, 0});
    noise.insert(noise.end(), reply.begin(), reply.end());

    Feed(noise);

    EXPECT_EQ(p.m_nReplyState, 1);
}

} // namespace
