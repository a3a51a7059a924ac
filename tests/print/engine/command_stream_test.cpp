// The bytes of the print-data command stream: job header, head blocks and job end.

#include "print_stream_reader.h"

#include "print/engine/command_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using engine_test::ReadPrintStream;

namespace {

const std::string ESC = "\x1b";

class CommandStream : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_out.AllocDataBuffers(4096), 1); }
    // The copy takes an explicit length because staged data may hold zero bytes, which would end a
    // C string early.
    std::string Staged() const
    {
        return std::string(reinterpret_cast<const char*>(m_out.m_upPciDataCur), m_out.m_nPciDataLen);
    }
    CPrintOutput m_out;
};

// Base job for the header tests. Its numbers show up in hexadecimal in the expected text: 600 is
// 258, 300 is 12C, 43200 is A8C0 and 1000 is 3E8.
JobHeaderValues GoldenJob()
{
    JobHeaderValues j;
    j.nDpiX = 600;
    j.nDpiY = 300;
    j.nWidth = 43200;
    j.nHeight = 1000;
    j.nResolutionCode = 4;
    j.nPassMode = 1;
    j.nPrintDir = 1;
    j.nPrintMode = 0;
    j.bRepeatFile = 1;
    j.nCopies = 3;
    return j;
}

TEST_F(CommandStream, JobHeaderIsTheGolden168Bytes)
{
    AppendJobHeader(m_out, GoldenJob());
    const std::string expected
        = " " + ESC + "&S" + " " + ESC + "&M" + "R" + ESC + "#R00000258" + "Y" + ESC + "#R0000012C" + "W" + ESC
          + "#R0000A8C0" + "H" + ESC + "#R000003E8" + "Q" + ESC + "#R00000079" + "D" + ESC + "#R00000001" + "C" + ESC
          + "#R00000000" + "A" + ESC + "#R00000000" + "B" + ESC + "#R00100000" + "P" + ESC + "#R00000100" + "T" + ESC
          + "#R00000003" + "E" + ESC + "#R00000000" + "F" + ESC + "#R00000000" + " " + ESC + "&X";
    // The size adds up from three four-byte commands (12 bytes) and thirteen registers of twelve
    // bytes each, a letter, ESC, "#R" and eight hex digits (156 bytes). Checking it first
    // separates a wrong length from a wrong value.
    ASSERT_EQ(expected.size(), 168u);
    EXPECT_EQ(Staged(), expected);
}

TEST_F(CommandStream, RegistersFollowTheJob)
{
    struct Case {
        const char* what;
        int nResolutionCode;
        int nPassMode;
        int nPrintMode;
        int nCopies;
        DWORD q, c, p, t;
    };
    // The expected values show what each register depends on. P is 256 in the rows with pass mode
    // 1 and 0 in the others, C is 100 for both two-layer print modes, and T repeats the copy
    // count. Q is 0 where the resolution code and pass mode have no code of their own, rather than
    // the header being refused.
    const Case cases[] = {
        {"600 x 300 interleave 1", 4, 1, 0, 3, 121, 0, 256, 3},
        {"900 x 1800 has no interleave-2 code", 10, 2, 0, 1, 0, 0, 0, 1},
        {"900 x 2400 normal", 11, 0, 0, 1, 38, 0, 0, 1},
        {"600 x 600 interleave 2, two layers", 0, 2, 100, 1, 322, 100, 0, 1},
        {"900 x 1200, reserved rows", 9, 1, 200, 2, 134, 100, 256, 2},
        {"an unknown code", 12, 0, 0, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share m_out, so without the reset Staged() would still begin with the header
        // of the case before.
        m_out.ResetDataBuffers();
        JobHeaderValues j = GoldenJob();
        j.nResolutionCode = c.nResolutionCode;
        j.nPassMode = c.nPassMode;
        j.nPrintMode = c.nPrintMode;
        j.nCopies = c.nCopies;
        j.bRepeatFile = c.nCopies > 1;
        AppendJobHeader(m_out, j);
        const auto read = ReadPrintStream(Staged(), 8, false);
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.registers.at('Q'), c.q);
        EXPECT_EQ(read.registers.at('C'), c.c);
        EXPECT_EQ(read.registers.at('P'), c.p);
        EXPECT_EQ(read.registers.at('T'), c.t);
    }
}

TEST_F(CommandStream, HeadBlockCarriesItsLengthTwiceAndTheTrailer)
{
    std::vector<BYTE> data(4 + 664 * 2);
    // The record's first four bytes are its length word, which counts the data alone: 664 * 2 =
    // 1328, the 530 hex of the block header.
    SetCommandRecordLength(data.data(), 664 * 2);
    for (std::size_t i = 4; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i);
    AppendHeadBlock(m_out, 'C', data.data());
    std::vector<BYTE> empty(4, 0);
    AppendHeadBlock(m_out, 'H', empty.data());

    // The length is passed explicitly so that the string is exactly these eight raw bytes,
    // whatever their values.
    const std::string trailer("\x34\x12\xDD\xFF\xCD\xAB\x78\x56", 8);
    const std::string header = ESC + "#DC00000530    ";
    const std::string staged = Staged();
    // A header is 16 bytes and is staged twice, and the trailer is 8, so a block costs 40 bytes
    // besides its data. The second block therefore starts at 32 + 1328 + 8 = 1368, and a record of
    // length zero still stages its full 40 bytes.
    ASSERT_EQ(staged.size(), 40u + 1328u + 40u);
    EXPECT_EQ(staged.substr(0, 32), header + header);
    EXPECT_EQ(staged.substr(32, 1328), std::string(data.begin() + 4, data.end()));
    EXPECT_EQ(staged.substr(1360, 8), trailer);
    EXPECT_EQ(staged.substr(1368), ESC + "#DH00000000    " + ESC + "#DH00000000    " + trailer);
}

// A band arranged straight into its reserved block stages what appending the arranged record
// would; a block that does not fit is refused as the append is, and nothing goes past the buffer.
TEST_F(CommandStream, AReservedHeadBlockStagesWhatTheAppendWould)
{
    struct Case {
        const char* what;
        DWORD nBuffer;
        bool bFits;
    };
    // The whole block needs 664 + 40 = 704 bytes. A buffer of 64 could take the two headers and
    // the trailer but not the data, which is the case where a half-written block would show.
    const Case cases[] = {
        {"room for the block", 4096, true},
        {"room for its headers only", 64, false},
    };
    std::vector<BYTE> record(4 + 664);
    SetCommandRecordLength(record.data(), 664);
    for (std::size_t i = 4; i < record.size(); ++i)
        record[i] = static_cast<BYTE>(i * 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintOutput appended;
        CPrintOutput reserved;
        ASSERT_EQ(appended.AllocDataBuffers(c.nBuffer), 1);
        ASSERT_EQ(reserved.AllocDataBuffers(c.nBuffer), 1);
        AppendHeadBlock(appended, 'E', record.data());
        BYTE* pTo = ReserveHeadBlock(reserved, 'E', 664);
        ASSERT_EQ(pTo != nullptr, c.bFits);
        // The reserved pointer addresses the data area, so the record's length word is skipped in
        // the copy.
        if (pTo)
            std::memcpy(pTo, record.data() + 4, 664);
        EXPECT_EQ(reserved.AppendRefused(), !c.bFits);
        EXPECT_EQ(appended.AppendRefused(), !c.bFits);
        // The lengths must agree before the bytes are compared, since one length bounds the read
        // of both buffers.
        ASSERT_EQ(reserved.m_nPciDataLen, appended.m_nPciDataLen);
        EXPECT_EQ(std::memcmp(reserved.m_upPciDataCur, appended.m_upPciDataCur, appended.m_nPciDataLen), 0);
    }
}

TEST_F(CommandStream, JobEndIsJobCloseThenJobEnd)
{
    AppendJobEnd(m_out);
    EXPECT_EQ(Staged(), " " + ESC + "&C" + " " + ESC + "&E");
}

TEST_F(CommandStream, CommandTextStopsAt1019Characters)
{
    // The long text goes in as an argument, so the limit applies to the formatted result. The
    // excess is dropped and the first 1019 characters are still staged.
    const std::string text(2000, 'x');
    AppendCommand(m_out, "%s", text.c_str());
    EXPECT_EQ(m_out.m_nPciDataLen, 1019u);
}

} // namespace
