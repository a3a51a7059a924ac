/*
 * Supplies the current time and converts between time points, FILETIME ticks, calendar fields and
 * time_t seconds. Wall-clock reads go through platform::Now, so a fixed or shifted clock reaches
 * GetLocalTime, GetSystemTimeAsFileTime and CTime alike. The tick counter shares only the offset
 * with that clock. Conversions between FILETIME and calendar fields pass through time_t, with the
 * part below a second handled separately.
 */
#include "platform/ctime.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {
namespace {
// Guards both g_fixedNow and g_offset; g_tickBase is const and needs no lock.
std::mutex g_clockLock;
std::optional<SystemTimePoint> g_fixedNow;
std::chrono::milliseconds g_offset{0};
const auto g_tickBase = std::chrono::steady_clock::now();
} // namespace

SystemTimePoint Now()
{
    std::lock_guard lock(g_clockLock);
    if (g_fixedNow)
        return *g_fixedNow;
    return std::chrono::system_clock::now() + g_offset;
}

void SetTestNow(std::optional<SystemTimePoint> tp)
{
    std::lock_guard lock(g_clockLock);
    g_fixedNow = tp;
}

void AdvanceTestNow(std::chrono::milliseconds d)
{
    std::lock_guard lock(g_clockLock);
    if (g_fixedNow)
        *g_fixedNow += d;
    // The offset grows even while the clock is fixed, because TickMilliseconds reads it and not
    // g_fixedNow.
    g_offset += d;
}

// Fixing the clock does not stop this counter: it follows the steady clock plus g_offset.
std::uint64_t TickMilliseconds()
{
    std::chrono::milliseconds offset;
    {
        std::lock_guard lock(g_clockLock);
        offset = g_offset;
    }
    const auto d = std::chrono::steady_clock::now() - g_tickBase + offset;
    // Starts above zero so that a stored tick of 0 still reads as "long ago".
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + 1000000;
}
} // namespace platform

namespace {
// Seconds between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kEpochDelta = 11644473600ULL;

void FillSystemTime(const std::tm& tm, int nMillis, SYSTEMTIME* pst)
{
    pst->wYear = static_cast<WORD>(tm.tm_year + 1900);
    pst->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    pst->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    pst->wDay = static_cast<WORD>(tm.tm_mday);
    pst->wHour = static_cast<WORD>(tm.tm_hour);
    pst->wMinute = static_cast<WORD>(tm.tm_min);
    pst->wSecond = static_cast<WORD>(tm.tm_sec);
    pst->wMilliseconds = static_cast<WORD>(nMillis);
}

void SplitNow(std::time_t& t, int& nMillis)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(platform::Now().time_since_epoch()).count();
    // Division truncates toward zero, so a negative remainder takes one more second off: -1 ms
    // gives t = -1 and nMillis = 999, which keeps nMillis within 0 to 999.
    t = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    nMillis = static_cast<int>(ms - static_cast<long long>(t) * 1000);
}

std::tm MakeTm(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    std::tm tm{};
    // Year 2024, month 3 becomes tm_year 124, tm_mon 2.
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    return tm;
}
} // namespace

void GetLocalTime(SYSTEMTIME* pst)
{
    std::time_t t;
    int nMillis;
    SplitNow(t, nMillis);
    std::tm tm{};
    localtime_r(&t, &tm);
    FillSystemTime(tm, nMillis, pst);
}

void GetSystemTime(SYSTEMTIME* pst)
{
    std::time_t t;
    int nMillis;
    SplitNow(t, nMillis);
    std::tm tm{};
    gmtime_r(&t, &tm);
    FillSystemTime(tm, nMillis, pst);
}

ULONGLONG FileTimeToUInt64(const FILETIME& ft)
{
    // Widening before the shift matters: a 32-bit DWORD cannot be shifted by 32.
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME UInt64ToFileTime(ULONGLONG v)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

FILETIME TimePointToFileTime(platform::SystemTimePoint tp)
{
    // Nanoseconds over 100 give ticks since 1970; moving the origin to 1601 turns 1970-01-01 into
    // 116444736000000000.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(tp.time_since_epoch()).count() / 100;
    return UInt64ToFileTime(static_cast<ULONGLONG>(ticks + static_cast<long long>(kEpochDelta) * 10000000LL));
}

platform::SystemTimePoint FileTimeToTimePoint(const FILETIME& ft)
{
    const long long ticks
        = static_cast<long long>(FileTimeToUInt64(ft)) - static_cast<long long>(kEpochDelta) * 10000000LL;
    return platform::SystemTimePoint(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ticks * 100)));
}

void GetSystemTimeAsFileTime(FILETIME* pft)
{
    *pft = TimePointToFileTime(platform::Now());
}

// Reads the fields as UTC. Rejected input returns FALSE and leaves *pft untouched; wDayOfWeek is
// not looked at. The year floor of 1601 keeps the tick count from going negative.
BOOL SystemTimeToFileTime(const SYSTEMTIME* pst, FILETIME* pft)
{
    if (pst->wMonth < 1 || pst->wMonth > 12 || pst->wDay < 1 || pst->wDay > 31 || pst->wHour > 23 || pst->wMinute > 59
        || pst->wSecond > 59 || pst->wMilliseconds > 999 || pst->wYear < 1601)
        return FALSE;
    std::tm tm = MakeTm(pst->wYear, pst->wMonth, pst->wDay, pst->wHour, pst->wMinute, pst->wSecond, 0);
    const std::time_t t = timegm(&tm);
    const long long ticks = (static_cast<long long>(t) + static_cast<long long>(kEpochDelta)) * 10000000LL
                            + static_cast<long long>(pst->wMilliseconds) * 10000LL;
    *pft = UInt64ToFileTime(static_cast<ULONGLONG>(ticks));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* pft, SYSTEMTIME* pst)
{
    const ULONGLONG v = FileTimeToUInt64(*pft);
    const std::time_t t
        = static_cast<std::time_t>(static_cast<long long>(v / 10000000ULL) - static_cast<long long>(kEpochDelta));
    std::tm tm{};
    if (!gmtime_r(&t, &tm))
        return FALSE;
    // A millisecond is 10000 ticks; the remainder by 1000 drops whole seconds, and finer ticks are
    // lost.
    FillSystemTime(tm, static_cast<int>((v / 10000ULL) % 1000ULL), pst);
    return TRUE;
}

// Adds the zone offset in force at that instant, daylight saving included, so ticks below a second
// survive.
BOOL FileTimeToLocalFileTime(const FILETIME* pft, FILETIME* pLocal)
{
    const ULONGLONG v = FileTimeToUInt64(*pft);
    const std::time_t t
        = static_cast<std::time_t>(static_cast<long long>(v / 10000000ULL) - static_cast<long long>(kEpochDelta));
    std::tm tm{};
    localtime_r(&t, &tm);
    *pLocal = UInt64ToFileTime(v + static_cast<ULONGLONG>(static_cast<long long>(tm.tm_gmtoff) * 10000000LL));
    return TRUE;
}

// gmtime_r recovers the wall-clock fields and mktime reads them again as local time; the
// difference is the zone offset. At UTC+2, local 12:00 gives utc 10:00 and an offset of 7200
// seconds, which is taken off v.
BOOL LocalFileTimeToFileTime(const FILETIME* pLocal, FILETIME* pft)
{
    const ULONGLONG v = FileTimeToUInt64(*pLocal);
    std::time_t t
        = static_cast<std::time_t>(static_cast<long long>(v / 10000000ULL) - static_cast<long long>(kEpochDelta));
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_isdst = -1;
    const std::time_t utc = mktime(&tm);
    const long long offset = static_cast<long long>(t) - static_cast<long long>(utc);
    *pft = UInt64ToFileTime(v - static_cast<ULONGLONG>(offset * 10000000LL));
    return TRUE;
}

DWORD GetTickCount()
{
    // The cast keeps the low 32 bits, so the value wraps about every 49.7 days; measure intervals
    // by unsigned subtraction.
    return static_cast<DWORD>(platform::TickMilliseconds());
}

ULONGLONG GetTickCount64()
{
    return platform::TickMilliseconds();
}

void Sleep(DWORD dwMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    std::tm tm = MakeTm(nYear, nMonth, nDay, nHour, nMin, nSec, nDST);
    // mktime also normalizes fields out of range, so 32 January becomes 1 February.
    m_time = mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

// A FILETIME is taken as UTC, so nDST has no effect; the fraction of a second is cut off.
CTime::CTime(const FILETIME& ft, int nDST)
{
    (void)nDST;
    const ULONGLONG v = FileTimeToUInt64(ft);
    m_time = static_cast<std::time_t>(static_cast<long long>(v / 10000000ULL) - static_cast<long long>(kEpochDelta));
}

CTime CTime::GetCurrentTime()
{
    std::time_t t;
    int nMillis;
    SplitNow(t, nMillis);
    return CTime(t);
}

// The getters share this conversion and cache nothing, so reading several fields is cheaper
// through one GetAsSystemTime call.
std::tm CTime::Local() const
{
    std::tm tm{};
    localtime_r(&m_time, &tm);
    return tm;
}

// clang-format off
int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }
// clang-format on

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    FillSystemTime(Local(), 0, &st);
    return true;
}

CString CTime::Format(const char* pszFormat) const
{
    const std::tm tm = Local();
    char buf[256];
    // strftime returns 0 when the result does not fit in buf, and the text is then empty rather
    // than cut short.
    const std::size_t n = std::strftime(buf, sizeof buf, pszFormat ? pszFormat : "", &tm);
    return CString(buf, static_cast<int>(n));
}
