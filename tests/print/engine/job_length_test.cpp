/*
 * Pins the numbers that CountJobBands, MeasureBandGeometry and JobProgressPercent give for known
 * jobs. Small builders fill a JobLengthInput, and a table of named cases pairs each input with its
 * expected band count. The nozzle count tables are global and shared by these tests, so a test
 * that switches to the reserved set or overwrites counts puts them back before it ends.
 */
#include "print/engine/job_length.h"
#include "print/engine/nozzle_count_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

JobLengthInput Job(int nLines, int nDpiAlong, int nPassMode, int nPrintMode = 0)
{
    JobLengthInput in;
    in.nRasterHeight = nLines;
    in.nDpiAlong = nDpiAlong;
    in.nPassMode = nPassMode;
    in.nPrintMode = nPrintMode;
    return in;
}

struct BandCase {
    const char* name;
    JobLengthInput in;
    DWORD expected;
};

// The repeat flag goes on only above one copy, so a count of 1 describes a plain job.
JobLengthInput WithCopies(JobLengthInput in, int nCopies)
{
    in.bRepeatFile = nCopies > 1;
    in.nCopies = nCopies;
    return in;
}

// The 5116-line job of 6 bands becomes 12 with this value of 3: the count doubles, the value is
// not a multiplier.
JobLengthInput WithDoubleStrike(JobLengthInput in)
{
    in.nDoubleStrike = 3;
    return in;
}

// Five copies are set on purpose: 2558 * 3 lines must still give 3 bands, not 15, and the raster
// height of 100 plays no part.
JobLengthInput ByLength(JobLengthInput in, int nLengthLines)
{
    in.bLengthMode = 1;
    in.nLengthLines = nLengthLines;
    return WithCopies(in, 5);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in BandCase's namespace;
// otherwise a failure prints the case as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(JobBands, CountsEveryBandTheJobSends)
{
    // Must precede the count, which depends on the global tables. EXPECT_EQ does not leave the
    // test on a mismatch, so the reset below still runs.
    SetNozzleCountTables(GetParam().in.nPrintMode == 200);
    EXPECT_EQ(CountJobBands(GetParam().in), GetParam().expected);
    SetNozzleCountTables(false);
}

// CopiesRoundUp shows the rounding: 3 copies of 1000 lines make 3000, more than one band of 2558,
// hence 2.
INSTANTIATE_TEST_SUITE_P(Jobs, JobBands,
                         ::testing::Values(BandCase{"ExactBands", Job(5116, 600, 0), 2},
                                           BandCase{"TwoPassesInterleaveTwo", Job(5116, 1200, 2), 6},
                                           BandCase{"InterleaveOne", Job(5116, 600, 1), 5},
                                           BandCase{"CopiesRoundUp", WithCopies(Job(1000, 300, 0), 3), 2},
                                           BandCase{"DoubleStrike", WithDoubleStrike(Job(5116, 1200, 2)), 12},
                                           BandCase{"LengthModeIgnoresCopies", ByLength(Job(100, 600, 0), 2558 * 3), 3},
                                           BandCase{"FourPassesFlush", Job(2556, 2400, 0), 4},
                                           // 900 dpi along counts as one pass, also in the two-layer modes, where the
                                           // passes' bands and engine B's lead-in bands follow the data.
                                           BandCase{"NineHundred", Job(2558, 900, 0), 1},
                                           BandCase{"NineHundredHalfHead", Job(1278, 900, 0, 100), 2},
                                           BandCase{"NineHundredReserved", Job(2462, 900, 1, 200), 4},
                                           BandCase{"UnknownDpi", Job(5000, 700, 0), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobBandsGuard, NoRowsCountNoBandsFromTheData)
{
    // Print mode 200 before the reserved counts were ever set: only the flush band.
    int saved[42];
    // All counts are kept so that the tests after this one meet the tables as they were.
    std::copy(std::begin(g_nozzleValid), std::end(g_nozzleValid), saved);
    std::fill(std::begin(g_nozzleValid), std::end(g_nozzleValid), 0);
    EXPECT_EQ(CountJobBands(Job(5000, 600, 0, 200)), 1u);
    std::copy(std::begin(saved), std::end(saved), g_nozzleValid);
}

TEST(BandGeometry, FeedPerBandAndForTheJob)
{
    SetNozzleCountTables(false);
    const BandGeometry g = MeasureBandGeometry(0, 0, 2400, 1000.0);
    EXPECT_NEAR(g.dBandFeedLength, 27.051, 1e-9); // 639 rows
    // The job feeds three more bands after its length: 3 * 27.051 = 81.153.
    EXPECT_NEAR(g.dJobFeedLength, 1000.0 + 81.153, 1e-9);

    // Interleave two feeds half a band per pass.
    EXPECT_NEAR(MeasureBandGeometry(0, 2, 1200, 0.0).dBandFeedLength, 1279 * 25.4 / 600 / 2, 1e-9);
    // NOLINTNEXTLINE(bugprone-integer-division): a pass feeds whole rows
    EXPECT_NEAR(MeasureBandGeometry(100, 1, 2400, 0.0).dBandFeedLength, (1272 / 8) * 25.4 / 600, 1e-9);
}

TEST(BandGeometry, ReservedRowsFeedTheValidCount)
{
    SetNozzleCountTables(true);
    const BandGeometry g = MeasureBandGeometry(200, 0, 1800, 500.0);
    // NOLINTNEXTLINE(bugprone-integer-division): a pass feeds whole rows
    EXPECT_NEAR(g.dBandFeedLength, (2460 / 3) * 25.4 / 600, 1e-9);
    // Of three feeds of 820 rows the job adds two: the full 2460 rows less one band's feed.
    EXPECT_NEAR(g.dJobFeedLength, 500.0 + 2460 * 25.4 / 600 - g.dBandFeedLength, 1e-9);
    SetNozzleCountTables(false);
}

TEST(JobProgress, PercentOfTheBandsPrinted)
{
    EXPECT_EQ(JobProgressPercent(10, 40), 25);
    EXPECT_EQ(JobProgressPercent(1, 3), 33);
    // A job of no bands gives 0 instead of dividing by zero.
    EXPECT_EQ(JobProgressPercent(5, 0), 0);
}

} // namespace
