#pragma once
// Error.log: a plain sequence of 48-byte records, oldest first, with no header. A record is
// the local time it was written (a SYSTEMTIME, eight little-endian words), the 64-bit alarm
// word at byte 16 and 24 reserved bytes. The texts here are those of the log page's rows and
// of its CSV export.

#include "platform/ctime.h"
#include "platform/cstring.h"
#include "screens/host/error_log_values.h"

#include <cstdio>
#include <vector>

inline constexpr char kErrorLogPath[] = "D:\\PX-7362\\LOG\\Error.log";
constexpr int kErrorLogWordOffset = 16;

struct ErrorLogRecord {
    SYSTEMTIME time;
    ULONGLONG ullAlarmWord = 0;
};

void StoreErrorLogTime(BYTE* pRecord, const SYSTEMTIME& st);
void StoreErrorLogWord(BYTE* pRecord, ULONGLONG ullAlarmWord);
ErrorLogRecord ParseErrorLogRecord(const BYTE* pRecord);

// The whole records from the stream's position to its end; a fragment shorter than a
// record at the end is not one.
std::vector<ErrorLogRecord> ReadErrorLogRecords(FILE* fp);

// The texts of the alarm bits set in the low 30 bits, in the table's order (bit 13 before 12).
CString AlarmText(ULONGLONG ullAlarmWord);
CString ErrorLogDateText(const ErrorLogRecord& r);  // "2024.03.05"
CString ErrorLogTimeText(const ErrorLogRecord& r);  // "14:02:09-057"
CString ErrorLogEventText(const ErrorLogRecord& r); // "0x0000_0000_0001_0004"

extern const char kErrorLogCsvHeader[];
// One data line of the export, numbered from 1, "\n" at its end.
CString ErrorLogCsvLine(int nRow, const ErrorLogRecord& r);
