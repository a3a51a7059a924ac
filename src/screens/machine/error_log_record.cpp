/*
 * Converts error log records between their bytes in the file and a struct, and turns the struct
 * into the text columns of a list or CSV file. A record holds eight 16-bit time words, then the
 * 64-bit alarm word at its own offset, all little-endian. Storing is split in two, time and word,
 * into a buffer the caller provides; parsing reads both. The CSV line is put together from the
 * same column functions, so all views agree.
 */
#include "screens/machine/error_log_record.h"

#include "link/alarm_bits.h"
#include "platform/byte_order.h"
#include "platform/record_file.h"

namespace {

struct AlarmBitText {
    AlarmBit bit;
    const char* pszText;
};

// The order of the texts in a row; Refill-R (bit 13) comes before Lift (bit 12). Bits 30 and
// up have none.
constexpr AlarmBitText kAlarmTexts[] = {
    {AlarmBit::AirLow, "Air Low. "},
    {AlarmBit::ServoSrdy, "Servo SRDY. "},
    {AlarmBit::CoverOpen, "Cover Open. "},
    {AlarmBit::CollisionSensor, "Collision Sensor. "},
    {AlarmBit::RefillOvertime, "Refill Overtime. "},
    {AlarmBit::WasteInk, "Waste Ink. "},
    {AlarmBit::SolStepComm, "Sol/Step Comm. "},
    {AlarmBit::ServoAlarm, "Servo Alarm. "},
    {AlarmBit::ServoEmergency, "Servo Emergency. "},
    {AlarmBit::SubBoardComm, "Sub Board Comm. "},
    {AlarmBit::MotionComm, "Motion Comm. "},
    {AlarmBit::RefillLComm, "Refill-L Comm. "},
    {AlarmBit::RefillRComm, "Refill-R Comm. "},
    {AlarmBit::LiftComm, "Lift Comm. "},
    {AlarmBit::HeadFpgaSm, "HEAD FPGA SM. "},
    {AlarmBit::HeadComm, "HEAD Comm. "},
    {AlarmBit::MediaEnd, "Media End. "},
    {AlarmBit::Wrinkle, "Wrinkle. "},
    {AlarmBit::WashingOverflow, "Washing Overflow. "},
    {AlarmBit::MiswinderSensor, "Miswinder Sensor. "},
    {AlarmBit::EncoderCounter, "Encoder Counter. "},
    {AlarmBit::SramChecksum, "SRAM Data Checksum. "},
    {AlarmBit::LiftPositionRead, "Lift Position Read. "},
    {AlarmBit::EthernetLinkFail, "Ethernet Link Fail. "},
    {AlarmBit::HomeSensor, "Home Sensor. "},
    {AlarmBit::TakeUpOverload, "Takeup Overload. "},
    {AlarmBit::EthernetChipAccess, "Ethernet Chip Access. "},
    {AlarmBit::ServoReady, "Servo Ready. "},
    {AlarmBit::HeadOverheat, "HEAD Overheat. "},
    {AlarmBit::WaitData, "Wait... (DATA). "},
};

// The SYSTEMTIME words in their order in the record.
constexpr WORD SYSTEMTIME::*kTimeFields[] = {
    &SYSTEMTIME::wYear, &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDayOfWeek, &SYSTEMTIME::wDay,
    &SYSTEMTIME::wHour, &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond,    &SYSTEMTIME::wMilliseconds,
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

// Takes the bytes as they are, without a check of the date or the alarm bits.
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

// The texts follow the table, not the bit numbers: bits 12 and 13 together give "Refill-R Comm.
// Lift Comm. " with the closing space. A word without a listed bit gives an empty string.
CString AlarmText(ULONGLONG ullAlarmWord)
{
    CString strText;
    for (const AlarmBitText& bit : kAlarmTexts)
        if ((ullAlarmWord & AlarmMask(bit.bit)) != 0)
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
    // Zero padding keeps the column width fixed, as in 09:05:03-007, with the milliseconds after
    // the dash.
    strText.Format("%02d:%02d:%02d-%03d", r.time.wHour, r.time.wMinute, r.time.wSecond, r.time.wMilliseconds);
    return strText;
}

CString ErrorLogEventText(const ErrorLogRecord& r)
{
    const ULONGLONG w = r.ullAlarmWord;
    CString strText;
    // Four groups of 16 bits, highest first: bits 12 and 13 alone give 0x0000_0000_0000_3000. Bits
    // without a text still show up here.
    strText.Format("0x%04X_%04X_%04X_%04X", static_cast<unsigned>((w >> 48) & 0xFFFF),
                   static_cast<unsigned>((w >> 32) & 0xFFFF), static_cast<unsigned>((w >> 16) & 0xFFFF),
                   static_cast<unsigned>(w & 0xFFFF));
    return strText;
}

CString ErrorLogCsvLine(int nRow, const ErrorLogRecord& r)
{
    CString strLine;
    // The fields are written without quotes, which works because none of the texts contains a
    // comma. Format takes variable arguments, so each CString is cast to a character pointer; the
    // temporaries live until the call has finished.
    strLine.Format("%d,%s,%s,%s,%s\n", nRow, static_cast<const char*>(ErrorLogDateText(r)),
                   static_cast<const char*>(ErrorLogTimeText(r)), static_cast<const char*>(ErrorLogEventText(r)),
                   static_cast<const char*>(AlarmText(r.ullAlarmWord)));
    return strLine;
}
