/*
 * Checks the Windows-style time types against a clock held at a known instant, so that exact
 * fields and tick counts can be expected. The fixture sets that instant before each of its tests
 * and clears it afterwards; a test may move it forward in between. Readings go through SYSTEMTIME,
 * FILETIME and CTime and have to agree with one another. Local time equals UTC here only because
 * the tests run with TZ=UTC. The span test needs no clock and stands outside the fixture.
 */
#include "platform/ctime.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class FixedClock : public ::testing::Test {
protected:
    // 2013-05-02 08:15:07.093 UTC (the tests run with TZ=UTC).
    void SetUp() override { platform::SetTestNow(sys_days{2013y / 5 / 2} + 8h + 15min + 7s + 93ms); }
    // The test clock is shared by the whole process, so the fixed instant must not stay behind for
    // later tests.
    void TearDown() override { platform::SetTestNow(std::nullopt); }
};

TEST_F(FixedClock, LocalTimeAndCTimeReadTheTestClock)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2013);
    EXPECT_EQ(st.wMonth, 5);
    EXPECT_EQ(st.wDay, 2);
    EXPECT_EQ(st.wHour, 8);
    EXPECT_EQ(st.wMinute, 15);
    EXPECT_EQ(st.wSecond, 7);
    EXPECT_EQ(st.wMilliseconds, 93);
    EXPECT_EQ(st.wDayOfWeek, 4); // Thursday

    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now.Format("%Y-%m-%d %H:%M:%S").str(), "2013-05-02 08:15:07");
    // The same Thursday as above: SYSTEMTIME counts days from Sunday = 0, CTime from Sunday = 1.
    EXPECT_EQ(now.GetDayOfWeek(), 5);

    // 08:15:07 plus 16 hours is 00:15:07 on 3 May, so the day changes too. The earlier reading in
    // now does not move with the clock.
    platform::AdvanceTestNow(hours(16));
    EXPECT_EQ(CTime::GetCurrentTime().GetDay(), 3);
    EXPECT_EQ((CTime::GetCurrentTime() - now).GetTotalHours(), 16);
}

TEST_F(FixedClock, FileTimeCountsHundredNanosecondsSince1601)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // 2013-05-02T08:15:07.093Z
    const ULONGLONG expect = (1367482507ULL + 11644473600ULL) * 10000000ULL + 930000ULL;
    // Unix seconds plus the 11644473600 seconds from 1601 to 1970, times ten million ticks a
    // second; the 93 ms add 930000 ticks.
    EXPECT_EQ(FileTimeToUInt64(ft), expect);

    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, 2013);
    EXPECT_EQ(st.wMilliseconds, 93);
    FILETIME back;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &back));
    // The round trip loses nothing, because the instant is a whole number of milliseconds and
    // SYSTEMTIME goes no finer.
    EXPECT_EQ(FileTimeToUInt64(back), expect);
    EXPECT_EQ(CTime(ft).GetTime(), 1367482507);
}

TEST(TimeSpan, Parts)
{
    const CTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    // The plain getters give the part left over after the larger unit, the totals give the whole
    // span: 2 * 24 + 3 = 51 hours.
    EXPECT_EQ(span.GetTotalHours(), 51);
    EXPECT_EQ(span.GetTotalSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
}

} // namespace
