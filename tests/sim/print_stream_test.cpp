// Decoding and checking of the print-data command stream.

#include "head_image_writer.h"
#include "print_stream_decoder.h"
#include "sim_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

using simtest::SyntheticJob;

namespace {

// The last piece is cut to what is left of the stream. The piece size must not be 0, or the loop
// would never advance.
void FeedInPieces(CSimPrintStreamDecoder& d, const std::vector<BYTE>& stream, std::size_t piece)
{
    for (std::size_t at = 0; at < stream.size(); at += piece)
        d.Feed(stream.data() + at, std::min(piece, stream.size() - at));
}

// Each byte holds four slots of two bits. A slot counts once if it is not zero, whatever its
// value: 0x84 has the slots 0, 1, 0 and 2 from the low end and gives 2.
ULONGLONG DropsOf(const std::vector<BYTE>& data)
{
    ULONGLONG n = 0;
    for (BYTE b : data)
        for (int s = 0; s < 8; s += 2)
            n += ((b >> s) & 3) != 0;
    return n;
}

// The bytes are overwritten in place and the length stays the same, so later offsets into the
// stream remain valid. The text must fit between the position and the end of the vector.
void Replace(std::vector<BYTE>& v, std::size_t at, const std::string& with)
{
    std::copy(with.begin(), with.end(), v.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

TEST(PrintStream, ASmallJobIsCountedPerJobBandAndHead)
{
    SyntheticJob job;
    job.bands = 3;
    job.lines = 5;
    job.copies = 3;
    const std::vector<BYTE> stream = job.All();
    // Single bytes split every command and number, 7 bytes cut at shifting places, and the last
    // size feeds all at once. The results must not depend on the cutting.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, stream.size()}) {
        SCOPED_TRACE(piece);
        CSimPrintStreamDecoder d;
        int starts = 0, ends = 0;
        d.onJobStart = [&] { ++starts; };
        // Adding the flag counts only jobs that ended properly, since an abandoned job reports
        // false and adds 0.
        d.onJobEnd = [&](bool ended) { ends += ended; };
        FeedInPieces(d, stream, piece);

        const SimStreamStats& s = d.Stats();
        EXPECT_EQ(s.errors, 0) << s.lastError;
        ASSERT_EQ(s.jobs.size(), 1u);
        const SimJobStats& j = s.jobs[0];
        EXPECT_TRUE(j.ended);
        EXPECT_EQ(j.headers, 1);
        EXPECT_EQ(j.Register('R'), 600u);
        EXPECT_EQ(j.Register('W'), 43200u);
        EXPECT_EQ(j.Register('B'), 0x00100000u);
        // The synthetic header sets P to 256 only when more than one copy is asked for, and T
        // carries the number of copies, here 3.
        EXPECT_EQ(j.Register('P'), 256u);
        EXPECT_EQ(j.Register('T'), 3u);
        EXPECT_EQ(j.bytes, stream.size());
        ASSERT_EQ(j.bandPasses.size(), 3u);
        for (int b = 0; b < 3; ++b) {
            ASSERT_EQ(j.bandPasses[b].heads.size(), 8u);
            for (int h = 0; h < 8; ++h) {
                const SimHeadBlockStats& hb = j.bandPasses[b].heads[h];
                EXPECT_EQ(hb.head, 'A' + h);
                EXPECT_EQ(hb.Lines(), 5u);
                // The expected count comes from generating the same head data again, so it checks
                // both the decoding and that the block was filed under the right band and head.
                EXPECT_EQ(hb.drops, DropsOf(job.HeadData(b, h)));
            }
        }
        // A header, three bands and the end: five units; the stream ends between them.
        EXPECT_EQ(d.UnitsCompleted(), 5u);
        EXPECT_TRUE(d.AtUnitBoundary());
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1);
    }
}

TEST(PrintStream, EmptyHeadBlocksAndRepeatedPatternHeaders)
{
    SyntheticJob job;
    job.lines = 0; // a band that was not arranged: headers with 00000000, no data
    std::vector<BYTE> stream = job.Header();
    for (int repeat = 0; repeat < 3; ++repeat) {
        const std::vector<BYTE> band = job.Band(0);
        stream.insert(stream.end(), band.begin(), band.end());
        // The header is repeated between bands but not after the last one. A header met while a
        // job is open belongs to that job, which is why one job with three headers is expected
        // below.
        if (repeat < 2) {
            const std::vector<BYTE> header = job.Header();
            stream.insert(stream.end(), header.begin(), header.end());
        }
    }
    const std::vector<BYTE> end = job.End();
    stream.insert(stream.end(), end.begin(), end.end());

    CSimPrintStreamDecoder d;
    d.Feed(stream.data(), stream.size());
    ASSERT_EQ(d.Stats().errors, 0) << d.Stats().lastError;
    ASSERT_EQ(d.Stats().jobs.size(), 1u);
    EXPECT_EQ(d.Stats().jobs[0].headers, 3);
    EXPECT_EQ(d.Stats().jobs[0].bandPasses.size(), 3u);
    EXPECT_EQ(d.Stats().jobs[0].bandPasses[0].heads[7].dataLength, 0u);
}

TEST(PrintStream, MalformedStreamsAreRejectedWithAMessage)
{
    SyntheticJob job;
    job.bands = 1;
    job.lines = 1;
    // The 168 bytes are two 4-byte commands, thirteen registers of 12 bytes and the 4-byte header
    // end.
    const std::size_t header = job.Header().size(); // 168
    // A block is two equal 16-byte headers, one head line of 664 bytes and the 8-byte trailer, 704
    // bytes in all.
    const std::size_t block = 16 + 16 + 664 + 8;
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> spoil;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"no job start", [](auto& s) { Replace(s, 0, " \x1B&Q"); }, "expected a job start"},
        {"no job mode", [](auto& s) { Replace(s, 4, " \x1B&N"); }, "expected the job mode"},
        {"registers out of order", [](auto& s) { s[8 + 12] = 'W'; }, "register line 2 should begin \"Y ESC#R\""},
        {"lower-case hex", [](auto& s) { s[8 + 4] = 'a'; }, "value of register R is not 8 upper-case"},
        {"no header end", [&](auto& s) { Replace(s, header - 4, " \x1B&Y"); }, "expected the header end"},
        {"heads out of order", [&](auto& s) { s[header + 3] = s[header + 16 + 3] = 'B'; }, "head block for head 'B' where the block of head 'A'"},
        {"block headers differ", [&](auto& s) { s[header + 16 + 12] = 'x'; }, "second block header differs"},
        {"not whole head lines", [&](auto& s) { Replace(s, header + 4, "0000029A"); Replace(s, header + 20, "0000029A"); }, "not a whole number of 664-byte head lines"},
        {"too long", [&](auto& s) { Replace(s, header + 4, "7FFFFFB8"); Replace(s, header + 20, "7FFFFFB8"); }, "exceeds the limit"},
        {"bad trailer", [&](auto& s) { s[header + block - 1] = 0x57; }, "instead of 34 12 DD FF CD AB 78 56"},
        {"close inside a band pass", [&](auto& s) { Replace(s, header + block, " \x1B&C"); }, "expected the block of head 'B' after 1 of 8"},
        {"close without end", [&](auto& s) { Replace(s, s.size() - 4, " \x1B&F"); }, "expected the job end"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> stream = job.All();
        c.spoil(stream);
        CSimPrintStreamDecoder d;
        bool abandoned = false;
        d.onJobEnd = [&](bool ended) { abandoned = !ended; };
        d.Feed(stream.data(), stream.size());
        // Only one error is counted although the rest of the spoiled stream follows, because after
        // a rejection the decoder skips input until the next job start.
        EXPECT_EQ(d.Stats().errors, 1);
        EXPECT_NE(d.Stats().lastError.find(c.message), std::string::npos) << d.Stats().lastError;
        EXPECT_NE(d.Stats().lastError.find("job 1"), std::string::npos) << d.Stats().lastError;
        EXPECT_FALSE(d.AtUnitBoundary());
        // A stream rejected at its very first command has opened no job, so there is nothing to
        // find abandoned.
        if (!d.Stats().jobs.empty()) {
            EXPECT_FALSE(d.Stats().jobs[0].ended);
            EXPECT_TRUE(abandoned);
        }
        // The next job start is found again and that job decodes.
        const std::vector<BYTE> next = job.All();
        d.Feed(next.data(), next.size());
        EXPECT_EQ(d.Stats().errors, 1);
        ASSERT_FALSE(d.Stats().jobs.empty());
        EXPECT_TRUE(d.Stats().jobs.back().ended);
        EXPECT_EQ(d.Stats().jobs.back().bandPasses.size(), 1u);
    }
}

TEST(PrintStream, AfterARejectionAJobStartSplitAcrossPiecesIsFound)
{
    SyntheticJob job;
    job.bands = 1;
    job.lines = 1;
    const std::vector<BYTE> next = job.All();
    // A job start is 4 bytes long, so these are all the places where it can be split between two
    // pieces.
    for (std::size_t nSplit : {1u, 2u, 3u}) {
        SCOPED_TRACE(nSplit);
        CSimPrintStreamDecoder d;
        // The filler is spaces, the same byte a job start begins with, so the search meets
        // thousands of false beginnings before the real one.
        std::vector<BYTE> junk(5000, ' ');
        junk.insert(junk.end(), next.begin(), next.begin() + static_cast<std::ptrdiff_t>(nSplit));
        d.Feed(junk.data(), junk.size());
        EXPECT_EQ(d.Stats().errors, 1);
        d.Feed(next.data() + nSplit, next.size() - nSplit);
        ASSERT_EQ(d.Stats().jobs.size(), 1u);
        EXPECT_TRUE(d.Stats().jobs[0].ended);
        // The first 4 filler bytes were taken as the job start that failed and are not counted as
        // skipped.
        EXPECT_EQ(d.Stats().skippedBytes, 5000u - 4u);
    }
}

TEST(PrintStream, ResetAbandonsAJobInTheMiddle)
{
    SyntheticJob job;
    std::vector<BYTE> stream = job.All();
    CSimPrintStreamDecoder d;
    d.Feed(stream.data(), stream.size() / 2);
    EXPECT_FALSE(d.AtUnitBoundary());
    // Reset gives up the open job but keeps the statistics: the job stays listed as not ended, the
    // next one becomes the second entry, and no error is counted.
    d.Reset();
    EXPECT_TRUE(d.AtUnitBoundary());
    d.Feed(stream.data(), stream.size());
    ASSERT_EQ(d.Stats().jobs.size(), 2u);
    EXPECT_FALSE(d.Stats().jobs[0].ended);
    EXPECT_TRUE(d.Stats().jobs[1].ended);
    EXPECT_EQ(d.Stats().errors, 0);
}

TEST(PrintStream, EachHeadBlockCanBeWrittenAsAPng)
{
    helmo_test::TempDir dir;
    CSimHeadImageWriter writer(dir.path());
    SyntheticJob job;
    job.bands = 1;
    job.heads = 2;
    job.lines = 4;
    // Line 1 of head A: slot 0 = 3, slot 5 = 1, slot 2655 = 2.
    std::vector<BYTE> data(4 * 664, 0);
    data[664 + 0] = 0x03;
    data[664 + 1] = 0x04;
    data[664 + 663] = 0x80;

    // With the decoder set to two heads, a band pass is complete after head B.
    CSimPrintStreamDecoder d(2);
    d.SetBlockSink([&](int j, int p, char h, const BYTE* bytes, std::size_t n) { writer.Write(j, p, h, bytes, n); });
    std::vector<BYTE> stream = job.Header();
    for (char head : {'A', 'B'}) {
        const std::vector<BYTE> b
            = SyntheticJob::HeadBlock(head, head == 'A' ? data : std::vector<BYTE>(4 * 664, 0xFF));
        stream.insert(stream.end(), b.begin(), b.end());
    }
    // The stream holds no job end: the images must exist as soon as the blocks have been decoded.
    d.Feed(stream.data(), stream.size());
    ASSERT_EQ(writer.Written(), 2);

    QImage image(QString::fromStdString(dir.file(CSimHeadImageWriter::FileName(1, 1, 'A'))));
    ASSERT_FALSE(image.isNull());
    // Head lines run along x and slots along y, 4 * 664 = 2656 of them. The grey is 255 less 85
    // for each step of the slot value, so 0, 1, 2 and 3 give 255, 170, 85 and 0.
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2656);
    EXPECT_EQ(qGray(image.pixel(1, 0)), 0);
    EXPECT_EQ(qGray(image.pixel(1, 5)), 170);
    EXPECT_EQ(qGray(image.pixel(1, 2655)), 85);
    EXPECT_EQ(qGray(image.pixel(0, 0)), 255);
    QImage full(QString::fromStdString(dir.file(CSimHeadImageWriter::FileName(1, 1, 'B'))));
    EXPECT_EQ(qGray(full.pixel(3, 1000)), 0);
}
