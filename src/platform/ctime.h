/*
 * Declares a clock, two Windows-style time structures with their conversions, and two value
 * classes that count whole seconds. SYSTEMTIME and FILETIME carry no zone, so the caller must keep
 * track of whether a value is UTC or local. CTime stores seconds since 1970 and applies the local
 * zone only when calendar fields are read or built. Subtracting two CTime values gives a
 * CTimeSpan, which can be added back.
 */
#pragma once
// Time with the Windows and MFC names. "Now" comes from one clock that tests can fix or shift.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace platform {
using SystemTimePoint = std::chrono::system_clock::time_point;

SystemTimePoint Now();
// Fixes "now" at a point (or back to the real clock with nullopt).
void SetTestNow(std::optional<SystemTimePoint> tp);
// Moves a fixed clock on, or shifts the real one.
void AdvanceTestNow(std::chrono::milliseconds d);
// Monotonic milliseconds; shifted together with AdvanceTestNow.
std::uint64_t TickMilliseconds();
} // namespace platform

// Month and day count from 1, but wDayOfWeek from 0 for Sunday, one less than CTime::GetDayOfWeek.
struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    // The halves join as high * 2^32 + low; do arithmetic on FileTimeToUInt64 values, so that
    // carries cross between them.
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

void GetLocalTime(SYSTEMTIME* pst);
void GetSystemTime(SYSTEMTIME* pst);
void GetSystemTimeAsFileTime(FILETIME* pft);
BOOL SystemTimeToFileTime(const SYSTEMTIME* pst, FILETIME* pft);
// Returns FALSE, with *pst unchanged, when the C library cannot express the date.
BOOL FileTimeToSystemTime(const FILETIME* pft, SYSTEMTIME* pst);
BOOL FileTimeToLocalFileTime(const FILETIME* pft, FILETIME* pLocal);
BOOL LocalFileTimeToFileTime(const FILETIME* pLocal, FILETIME* pft);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD dwMilliseconds);

ULONGLONG FileTimeToUInt64(const FILETIME& ft);
FILETIME UInt64ToFileTime(ULONGLONG v);
FILETIME TimePointToFileTime(platform::SystemTimePoint tp);
platform::SystemTimePoint FileTimeToTimePoint(const FILETIME& ft);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(LONGLONG nSeconds) : m_span(nSeconds) {}
    // Arguments may exceed their usual range: 0 days and 25 hours reads back as 1 day, 1 hour.
    // Widening lDays first keeps the sum in 64 bits.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_span(((static_cast<LONGLONG>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs)
    {
    }

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    // What is left after whole days; GetMinutes and GetSeconds follow the same pattern. 93784
    // seconds gives 1 day, 2 hours, 3 minutes and 4 seconds; -90 gives -1 minute and -30 seconds,
    // as division truncates toward zero.
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    LONGLONG GetTimeSpan() const { return m_span; }

    // clang-format off
    CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    CTimeSpan& operator+=(CTimeSpan o) { m_span += o.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan o) { m_span -= o.m_span; return *this; }
    // clang-format on
    auto operator<=>(const CTimeSpan&) const = default;

private:
    LONGLONG m_span = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(std::time_t t) : m_time(t) {}
    // Local date and time; nDST < 0 lets the C library decide.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday ... 7 = Saturday.
    int GetDayOfWeek() const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;
    // strftime conventions, local time.
    CString Format(const char* pszFormat) const;

    // clang-format off
    CTimeSpan operator-(CTime o) const { return CTimeSpan(static_cast<LONGLONG>(m_time - o.m_time)); }
    // Adds elapsed seconds, not calendar days: a one-day span across a daylight-saving change
    // lands on a different local hour.
    CTime operator+(CTimeSpan s) const { return CTime(m_time + static_cast<std::time_t>(s.GetTimeSpan())); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - static_cast<std::time_t>(s.GetTimeSpan())); }
    CTime& operator+=(CTimeSpan s) { m_time += static_cast<std::time_t>(s.GetTimeSpan()); return *this; }
    CTime& operator-=(CTimeSpan s) { m_time -= static_cast<std::time_t>(s.GetTimeSpan()); return *this; }
    // clang-format on
    auto operator<=>(const CTime&) const = default;

private:
    std::tm Local() const;
    // The default 0 is a real instant, the start of 1970 UTC, not a marker for unset.
    std::time_t m_time = 0;
};
