#include "screens/machine/error_log_record.h"

#include "platform/byte_order.h"
#include "platform/record_file.h"

namespace {

struct AlarmBitText {
    int nBit;
    const char* pszText;
};

// The order of the texts in a row; bit 13 comes before bit 12. Bits 30 and up have none.
constexpr AlarmBitText kAlarmTexts[] = {
    {0, "Air Low. "},
    {1, "Servo SRDY. "},
    {2, "Cover Open. "},
    {3, "Collision Sensor. "},
    {4, "Refill Overtime. "},
    {5, "Waste Ink. "},
    {6, "Sol/Step Comm. "},
    {7, "Servo Alarm. "},
    {8, "Servo Emergency. "},
    {9, "Sub Board Comm. "},
    {10, "Motion Comm. "},
    {11, "Refill-L Comm. "},
    {13, "Refill-R Comm. "},
    {12, "Lift Comm. "},
    {14, "HEAD FPGA SM. "},
    {15, "HEAD Comm. "},
    {16, "Media End. "},
    {17, "Wrinkle. "},
    {18, "Washing Overflow. "},
    {19, "Miswinder Sensor. "},
    {20, "Encoder Counter. "},
    {21, "SRAM Data Checksum. "},
    {22, "Lift Position Read. "},
    {23, "Ethernet Link Fail. "},
    {24, "Home Sensor. "},
    {25, "Takeup Overload. "},
    {26, "Ethernet Chip Access. "},
    {27, "Servo Ready. "},
    {28, "HEAD Overheat. "},
    {29, "Wait... (DATA). "},
};

// The SYSTEMTIME words in their order in the record.
constexpr WORD SYSTEMTIME::*kTimeFields[] = {
    &SYSTEMTIME::wYear,   &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDayOfWeek, &SYSTEMTIME::wDay,
    &SYSTEMTIME::wHour,   &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond,    &SYSTEMTIME::wMilliseconds,
};

} // namespace

const char kErrorLogCsvHeader[] = "No.,Date,Time,Event,Contents,\n";

void StoreErrorLogTime(BYTE* pRecord, const SYSTEMTIME& st)
{
    for (int i = 0; i < 8; ++i)
        StoreLE16(pRecord + 2 * i, st.*kTimeFields[i]);
}

void StoreErrorLogWord(BYTE* pRecord, ULONGLONG ullAlarmWord)
{
    StoreLE64(pRecord + kErrorLogWordOffset, ullAlarmWord);
}

ErrorLogRecord ParseErrorLogRecord(const BYTE* pRecord)
{
    ErrorLogRecord r;
    for (int i = 0; i < 8; ++i)
        r.time.*kTimeFields[i] = LoadLE16(pRecord + 2 * i);
    r.ullAlarmWord = LoadLE64(pRecord + kErrorLogWordOffset);
    return r;
}

std::vector<ErrorLogRecord> ReadErrorLogRecords(FILE* fp)
{
    std::vector<ErrorLogRecord> records;
    platform::ForEachWholeRecord(fp, kErrorLogRecordSize,
                                 [&](const BYTE* pRecord) { records.push_back(ParseErrorLogRecord(pRecord)); });
    return records;
}

CString AlarmText(ULONGLONG ullAlarmWord)
{
    CString strText;
    for (const AlarmBitText& bit : kAlarmTexts)
        if ((ullAlarmWord >> bit.nBit) & 1)
            strText += bit.pszText;
    return strText;
}

CString ErrorLogDateText(const ErrorLogRecord& r)
{
    CString strText;
    strText.Format("%04d.%02d.%02d", r.time.wYear, r.time.wMonth, r.time.wDay);
    return strText;
}

CString ErrorLogTimeText(const ErrorLogRecord& r)
{
    CString strText;
    strText.Format("%02d:%02d:%02d-%03d", r.time.wHour, r.time.wMinute, r.time.wSecond, r.time.wMilliseconds);
    return strText;
}

CString ErrorLogEventText(const ErrorLogRecord& r)
{
    const ULONGLONG w = r.ullAlarmWord;
    CString strText;
    strText.Format("0x%04X_%04X_%04X_%04X", static_cast<unsigned>((w >> 48) & 0xFFFF),
                   static_cast<unsigned>((w >> 32) & 0xFFFF), static_cast<unsigned>((w >> 16) & 0xFFFF),
                   static_cast<unsigned>(w & 0xFFFF));
    return strText;
}

CString ErrorLogCsvLine(int nRow, const ErrorLogRecord& r)
{
    CString strLine;
    strLine.Format("%d,%s,%s,%s,%s\n", nRow, static_cast<const char*>(ErrorLogDateText(r)),
                   static_cast<const char*>(ErrorLogTimeText(r)), static_cast<const char*>(ErrorLogEventText(r)),
                   static_cast<const char*>(AlarmText(r.ullAlarmWord)));
    return strLine;
}
