// The print output engine's staging buffers: allocation, appends and the hand-over's rotation.

#include "platform/installation.h"
#include "platform/pci_dio14.h"
#include "platform/pci_dio14_sim.h"
#include "print/engine/print_output.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A command record as AppendRecord takes it: a four-byte length word, which does not count itself,
// and then n bytes of fill.
std::vector<BYTE> Record(DWORD n, BYTE fill)
{
    std::vector<BYTE> r(4 + n, fill);
    SetCommandRecordLength(r.data(), n);
    return r;
}

TEST(PrintOutput, ClosesTheCardItOpenedWhenItEnds)
{
    helmo_test::SandboxEnvironment sandbox;
    CInstallationSettings::Instance().SetString("PrintDataBackend", "simulated");
    CSimulatedPciDio14::Instance().Reset();
    {
        CPrintOutput out;
        ASSERT_EQ(out.OpenPcieCard(), 0);
        // LOGIC_Init serves as the probe: it returns nonzero while the board is held and 0 once it
        // is free again.
        EXPECT_NE(LOGIC_Init(0), 0) << "open and armed";
    }
    // The inner block has ended, so the destructor of out must have released the board without an
    // explicit close.
    EXPECT_EQ(LOGIC_Init(0), 0) << "the board was closed";
    CSimulatedPciDio14::Instance().Reset();
}

class StagingBuffers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_out.AllocDataBuffers(1000), 1); }
    // How far the write pointer has moved. It can fall behind m_nPciDataLen, so the tests check
    // the two separately.
    std::size_t Written() const { return static_cast<std::size_t>(m_out.m_upPciDataWrite - m_out.m_upPciDataCur); }
    CPrintOutput m_out;
};

TEST(PrintOutput, StartsIdleWithNothingAllocated)
{
    CPrintOutput out;
    EXPECT_EQ(out.m_wDataBits, 32);
    EXPECT_EQ(out.m_upPciDataBuf1, nullptr);
    EXPECT_EQ(out.m_upPciDataBuf2, nullptr);
    EXPECT_EQ(out.m_bPciDataBuf1Free, 1);
    EXPECT_EQ(out.m_bPciDataBuf2Free, 1);
    EXPECT_EQ(out.m_nState, 0);
    EXPECT_EQ(out.m_bNextAllowed, 1);
    // Nothing to append into.
    const auto r = Record(4, 1);
    EXPECT_EQ(out.AppendRecord(r.data()), -1);
    EXPECT_EQ(out.m_nPciDataLen, 0u);
}

TEST_F(StagingBuffers, AreZeroedWholeWordsWithBufferOneCurrent)
{
    EXPECT_EQ(m_out.DataBufferSize(), 1000u);
    ASSERT_NE(m_out.m_upPciDataBuf1, nullptr);
    ASSERT_NE(m_out.m_upPciDataBuf2, nullptr);
    for (DWORD i = 0; i < 1000; ++i)
        ASSERT_EQ(m_out.m_upPciDataBuf1[i] | m_out.m_upPciDataBuf2[i], 0);
    EXPECT_EQ(m_out.m_upPciDataCur, m_out.m_upPciDataBuf1);
    EXPECT_EQ(m_out.m_upPciDataWrite, m_out.m_upPciDataBuf1);
    EXPECT_EQ(m_out.m_nPciDataLen, 0u);

    // The size is rounded down to whole four-byte words, 1,002 to 1,000.
    ASSERT_EQ(m_out.AllocDataBuffers(1002), 1);
    EXPECT_EQ(m_out.DataBufferSize(), 1000u);
}

TEST_F(StagingBuffers, AppendMovesByWholeWordsAndCountsEveryByte)
{
    struct Case {
        DWORD nLength;
        std::size_t nMoved;
    };
    // A length that is no multiple of 4 is counted whole but the next record overwrites its tail.
    for (const Case c : {Case{12, 12}, Case{6, 4}, Case{0, 0}}) {
        // Six bytes are counted as 6 but move the pointer by one word, 4. An empty record moves
        // nothing and still marks the buffer as in use.
        SCOPED_TRACE(c.nLength);
        m_out.ResetDataBuffers();
        const auto r = Record(c.nLength, 0x5A);
        EXPECT_EQ(m_out.AppendRecord(r.data()), 0);
        EXPECT_EQ(m_out.m_nPciDataLen, c.nLength);
        EXPECT_EQ(Written(), c.nMoved);
        EXPECT_EQ(m_out.m_bPciDataBuf1Free, 0);
        EXPECT_EQ(m_out.m_bPciDataBuf2Free, 1);
        // The tail bytes are written as well; they stay until the next record starts on top of
        // them.
        for (DWORD i = 0; i < c.nLength; ++i)
            ASSERT_EQ(m_out.m_upPciDataBuf1[i], 0x5A);
    }
}

TEST_F(StagingBuffers, RotationMakesTheOtherBufferCurrentAndEmpty)
{
    const auto r = Record(8, 7);
    m_out.AppendRecord(r.data());
    m_out.RotateDataBuffers();
    EXPECT_EQ(m_out.m_upPciDataCur, m_out.m_upPciDataBuf2);
    EXPECT_EQ(m_out.m_upPciDataWrite, m_out.m_upPciDataBuf2);
    EXPECT_EQ(m_out.m_nPciDataLen, 0u);
    // Rotating marks the buffer just left as free again, so the two can alternate without end.
    EXPECT_EQ(m_out.m_bPciDataBuf1Free, 1);

    m_out.AppendRecord(r.data());
    EXPECT_EQ(m_out.m_bPciDataBuf2Free, 0);
    EXPECT_EQ(m_out.m_upPciDataBuf2[0], 7);
    m_out.RotateDataBuffers();
    EXPECT_EQ(m_out.m_upPciDataCur, m_out.m_upPciDataBuf1);
    EXPECT_EQ(m_out.m_bPciDataBuf2Free, 1);
}

TEST_F(StagingBuffers, RefuseARecordThatWouldRunPastTheBuffer)
{
    const auto fill = Record(992, 1);
    ASSERT_EQ(m_out.AppendRecord(fill.data()), 0);
    // 992 + 12 would be 1,004 of 1,000 bytes. The refusal must leave count and pointer untouched,
    // which the eight-byte record then proves by ending exactly on byte 999.
    const auto tooLong = Record(12, 2);
    EXPECT_EQ(m_out.AppendRecord(tooLong.data()), -1);
    EXPECT_EQ(m_out.m_nPciDataLen, 992u);
    EXPECT_EQ(Written(), 992u);
    const auto last = Record(8, 3);
    EXPECT_EQ(m_out.AppendRecord(last.data()), 0);
    EXPECT_EQ(m_out.m_upPciDataBuf1[999], 3);
}

// The next job's buffers reuse the pages of the last one's, unzeroed until written.
TEST_F(StagingBuffers, AnEarlierJobsBytesNeverComeOutOfTheNextJobsBuffers)
{
    // Both buffers are filled to the end with 0xAA, so any old byte showing through in the next
    // job is recognisable.
    const auto full = Record(1000, 0xAA);
    ASSERT_EQ(m_out.AppendRecord(full.data()), 0);
    m_out.RotateDataBuffers();
    ASSERT_EQ(m_out.AppendRecord(full.data()), 0);
    BYTE* const pFirst = m_out.m_upPciDataBuf1;
    ASSERT_EQ(m_out.AllocDataBuffers(1000), 1);
    // Without the same address the test would prove nothing, because fresh pages would not hold
    // the old bytes anyway.
    ASSERT_EQ(m_out.m_upPciDataBuf1, pFirst) << "the same pages again";

    // The second record lands on the first one's tail; its own tail counts but is not written.
    const auto six = Record(6, 0x5A);
    const auto other = Record(6, 0x11);
    ASSERT_EQ(m_out.AppendRecord(six.data()), 0);
    ASSERT_EQ(m_out.AppendRecord(other.data()), 0);
    ASSERT_EQ(m_out.m_nPciDataLen, 12u);
    // The first record writes bytes 0 to 5 and moves the pointer to 4; the second writes 4 to 9
    // and moves it to 8. The count is 12, so bytes 10 and 11 belong to the staged data though no
    // record wrote them, and they must read 0.
    const std::array<BYTE, 12> staged = {0x5A, 0x5A, 0x5A, 0x5A, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0, 0};
    for (std::size_t i = 0; i < staged.size(); ++i)
        EXPECT_EQ(m_out.m_upPciDataCur[i], staged[i]) << "byte " << i;

    m_out.RotateDataBuffers();
    // Reserving hands out space without filling it. This buffer has had no append since the new
    // allocation, so its whole length must read as zero.
    const BYTE* pReserved = m_out.ReserveBytes(1000);
    ASSERT_NE(pReserved, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(pReserved[i], 0) << "buffer 2, byte " << i;
}

TEST_F(StagingBuffers, FreeReleasesBoth)
{
    m_out.FreeDataBuffers();
    EXPECT_EQ(m_out.m_upPciDataBuf1, nullptr);
    EXPECT_EQ(m_out.m_upPciDataBuf2, nullptr);
    // Freeing twice in a row is allowed; the size is 0 afterwards.
    m_out.FreeDataBuffers();
    EXPECT_EQ(m_out.DataBufferSize(), 0u);
}

} // namespace
