/*
 * Converts finished print jobs between three forms: the fixed-size binary record, the job row and
 * the texts of the history list and its CSV export. Tables of offsets and member pointers drive
 * both writing and parsing, so the two directions cannot drift apart. A second set of tables pairs
 * record members with job members and serves copying both ways. To fill a record, the times, the
 * printed length and the ink used must be set apart from the job copy, since no link covers them.
 */
#include "screens/jobs/job_history_record.h"

#include "platform/byte_order.h"
#include "platform/csv_field.h"
#include "platform/record_file.h"
#include "screens/jobs/job_set_reader.h"
#include "screens/jobs/job_set_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// One numeric field: its byte offset in the record and the member it belongs to. The member's type
// T selects the Put or Get overload and thereby the stored width.
template <class T>
struct Field {
    std::size_t nOffset;
    T JobHistoryRecord::*pMember;
};

// One text field of nUnits UTF-16 units, two bytes each.
struct TextField {
    std::size_t nOffset;
    std::size_t nUnits;
    CString JobHistoryRecord::*pMember;
};

using R = JobHistoryRecord;

constexpr Field<WORD> kWordFields[] = {{0, &R::nStartYear}, {8, &R::nEndYear}};
constexpr Field<BYTE> kByteFields[] = {
    {2, &R::nStartMonth},  {3, &R::nStartDay},   {4, &R::nStartHour},  {5, &R::nStartMinute},
    {6, &R::nStartSecond}, {10, &R::nEndMonth},  {11, &R::nEndDay},    {12, &R::nEndHour},
    {13, &R::nEndMinute},  {14, &R::nEndSecond}, {15, &R::nPrintDays},
};
// Offsets are part of the file format, so changing one makes existing records unreadable. Bytes
// that no table names, such as 3144 to 3155, are written as zero and ignored when read.
constexpr Field<int> kIntFields[] = {
    {16, &R::nPrintHours},   {20, &R::nPrintMinutes},  {24, &R::nPrintSeconds},   {3156, &R::nProgress},
    {3160, &R::nRepeatMode}, {3164, &R::nMainCopyNo},  {3168, &R::nSubCopyNo},    {3172, &R::nMainLength},
    {3176, &R::nSubLength},  {3256, &R::nRightMargin}, {3260, &R::nDirection},    {3264, &R::nPrintMode},
    {3268, &R::nDotType},    {3272, &R::bColorBand},   {3276, &R::nColorBandPos},
};
constexpr Field<DWORD> kDwordFields[] = {{3280, &R::nPrintedLength}, {3284, &R::nInkUsed}};
constexpr Field<ULONGLONG> kUInt64Fields[] = {{3120, &R::nFileSize}};
constexpr Field<FILETIME> kFileTimeFields[] = {{3128, &R::ftCreationTime}, {3136, &R::ftLastWriteTime}};
constexpr Field<double> kDoubleFields[]
    = {{3224, &R::dImageWidth}, {3240, &R::dSpecifiedWidth}, {3248, &R::dSpecifiedLength}};
// The path and name fields start 520 bytes apart, so kPathTextUnits may be at most 260 before one
// text runs into the next.
constexpr TextField kTextFields[] = {
    {28, kPathTextUnits, &R::szFilePath},
    {548, kPathTextUnits, &R::szFileName},
    {1068, kMemoTextUnits, &R::szMemo},
};

// The record's fields that are the job row's values of the same meaning.
template <class T>
struct Link {
    // A pair of members with the same type, which lets one assignment serve in either direction.
    T JobHistoryRecord::*pRecord;
    T JobItem::*pJob;
};

constexpr Link<CString> kTextLinks[] = {
    {&R::szFilePath, &JobItem::strFilePath}, {&R::szFileName, &JobItem::strFileName}, {&R::szMemo, &JobItem::strMemo}};
constexpr Link<ULONGLONG> kUInt64Links[] = {{&R::nFileSize, &JobItem::nFileSize}};
constexpr Link<FILETIME> kFileTimeLinks[]
    = {{&R::ftCreationTime, &JobItem::ftCreationTime}, {&R::ftLastWriteTime, &JobItem::ftLastWriteTime}};
constexpr Link<int> kIntLinks[] = {
    {&R::nProgress, &JobItem::nProgress},       {&R::nRepeatMode, &JobItem::nRepeatMode},
    {&R::nMainCopyNo, &JobItem::nMainCopyNo},   {&R::nSubCopyNo, &JobItem::nSubCopyNo},
    {&R::nMainLength, &JobItem::nMainLength},   {&R::nSubLength, &JobItem::nSubLength},
    {&R::nRightMargin, &JobItem::nRightMargin}, {&R::nDirection, &JobItem::nDirection},
    {&R::nPrintMode, &JobItem::nPrintMode},     {&R::nDotType, &JobItem::nDotType},
    {&R::bColorBand, &JobItem::bColorBand},     {&R::nColorBandPos, &JobItem::nColorBandPos},
};
// The record's image width is paired with the job's original width, although the names differ.
constexpr Link<double> kDoubleLinks[] = {
    {&R::dImageWidth, &JobItem::dOriginalWidth},
    {&R::dSpecifiedWidth, &JobItem::dSpecifiedWidth},
    {&R::dSpecifiedLength, &JobItem::dSpecifiedLength},
};

// op(links) for each table of links.
template <class Op>
void ForEachLinkTable(Op op)
{
    op(kTextLinks);
    op(kUInt64Links);
    op(kFileTimeLinks);
    op(kIntLinks);
    op(kDoubleLinks);
}

// op(fields) for each table of numeric fields.
template <class Op>
void ForEachFieldTable(Op op)
{
    op(kWordFields);
    op(kByteFields);
    op(kIntFields);
    op(kDwordFields);
    op(kUInt64Fields);
    op(kFileTimeFields);
    op(kDoubleFields);
}

// clang-format off
void Put(BYTE* p, BYTE v) { *p = v; }
void Put(BYTE* p, WORD v) { StoreLE16(p, v); }
void Put(BYTE* p, int v) { StoreLE32(p, static_cast<DWORD>(v)); }
void Put(BYTE* p, DWORD v) { StoreLE32(p, v); }
void Put(BYTE* p, ULONGLONG v) { StoreLE64(p, v); }
void Put(BYTE* p, const FILETIME& v) { StoreLE64(p, FileTimeToUInt64(v)); }
// The bit pattern is stored rather than a converted number, so a double comes back exactly,
// fractions included.
void Put(BYTE* p, double v) { StoreLE64(p, std::bit_cast<ULONGLONG>(v)); }

void Get(const BYTE* p, BYTE& v) { v = *p; }
void Get(const BYTE* p, WORD& v) { v = LoadLE16(p); }
void Get(const BYTE* p, int& v) { v = static_cast<int>(LoadLE32(p)); }
void Get(const BYTE* p, DWORD& v) { v = LoadLE32(p); }
void Get(const BYTE* p, ULONGLONG& v) { v = LoadLE64(p); }
void Get(const BYTE* p, FILETIME& v) { v = UInt64ToFileTime(LoadLE64(p)); }
void Get(const BYTE* p, double& v) { v = std::bit_cast<double>(LoadLE64(p)); }
// clang-format on

constexpr std::size_t kNameColumn = 1;
// Zero-based positions in the array from JobHistoryRowTexts, where the ordinal is column 0. They
// must move along if the columns are reordered.
constexpr std::size_t kMemoColumn = 9;

} // namespace

// Ten names in the order of JobHistoryRowTexts. The comma after the last one matches the comma
// that JobHistoryCsvLine puts after each field.
const char kJobHistoryCsvHeader[]
    = "No.,JobName,Creation Date,Printed Date,Printed Length,Result [㎖],Progress,Specified Width,Specified "
      "Length,Memo,\n";

JobHistoryRecordImage JobHistoryRecordBytes(const JobHistoryRecord& r)
{
    // The braces zero the image first, so the gaps between fields have a fixed content.
    JobHistoryRecordImage image{};
    BYTE* p = image.data();
    ForEachFieldTable([&](const auto& fields) {
        for (const auto& f : fields)
            Put(p + f.nOffset, r.*f.pMember);
    });
    for (const TextField& f : kTextFields)
        WriteUtf16Field(p + f.nOffset, f.nUnits, r.*f.pMember);
    return image;
}

// The inverse of JobHistoryRecordBytes. pRecord must point to a whole record, as the length is not
// checked here.
JobHistoryRecord ParseJobHistoryRecord(const BYTE* pRecord)
{
    JobHistoryRecord r;
    ForEachFieldTable([&](const auto& fields) {
        for (const auto& f : fields)
            Get(pRecord + f.nOffset, r.*f.pMember);
    });
    for (const TextField& f : kTextFields)
        r.*f.pMember = ReadUtf16Field(pRecord + f.nOffset, f.nUnits);
    return r;
}

std::vector<JobHistoryRecord> ReadJobHistoryRecords(FILE* fp)
{
    std::vector<JobHistoryRecord> records;
    platform::ForEachWholeRecord(fp, kJobHistoryRecordSize,
                                 [&](const BYTE* pRecord) { records.push_back(ParseJobHistoryRecord(pRecord)); });
    return records;
}

// Stores both times split into parts, together with the time between them. A span of 26 h 5 min 7
// s becomes 1 day, 2 hours, 5 minutes and 7 seconds, so the hours alone are not the total.
void SetJobHistoryTimes(JobHistoryRecord& r, const CTime& start, const CTime& end)
{
    r.nStartYear = static_cast<WORD>(start.GetYear());
    r.nStartMonth = static_cast<BYTE>(start.GetMonth());
    r.nStartDay = static_cast<BYTE>(start.GetDay());
    r.nStartHour = static_cast<BYTE>(start.GetHour());
    r.nStartMinute = static_cast<BYTE>(start.GetMinute());
    r.nStartSecond = static_cast<BYTE>(start.GetSecond());
    r.nEndYear = static_cast<WORD>(end.GetYear());
    r.nEndMonth = static_cast<BYTE>(end.GetMonth());
    r.nEndDay = static_cast<BYTE>(end.GetDay());
    r.nEndHour = static_cast<BYTE>(end.GetHour());
    r.nEndMinute = static_cast<BYTE>(end.GetMinute());
    r.nEndSecond = static_cast<BYTE>(end.GetSecond());
    const CTimeSpan span = end - start;
    r.nPrintDays = static_cast<BYTE>(span.GetDays());
    r.nPrintHours = span.GetHours();
    r.nPrintMinutes = span.GetMinutes();
    r.nPrintSeconds = span.GetSeconds();
}

// Overwrites the linked members and leaves the times, nPrintedLength and nInkUsed as they were.
void CopyJobToHistoryRecord(JobHistoryRecord& r, const JobItem& job)
{
    ForEachLinkTable([&](const auto& links) {
        for (const auto& l : links)
            r.*l.pRecord = job.*l.pJob;
    });
}

DWORD LengthFieldValue(double dMm)
{
    const double dLength = std::trunc(dMm);
    // Written as a negation so that NaN, for which every comparison is false, also yields 0, like
    // negative lengths and those below 1.
    if (!(dLength > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double outside the range of DWORD
    // is undefined.
    return dLength >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(dLength);
}

// The finished share of the length, cut to whole millimetres: 12345 mm at 50 % is 6172.5 and gives
// 6172.
DWORD JobPrintedLength(double dSpecifiedLength, int nProgress)
{
    return LengthFieldValue(dSpecifiedLength * nProgress / 100.0);
}

// Turns picolitres into whole microlitres and takes the finished share: 2,500,000,000 pl at 50 %
// is 2500 * 50 / 100 = 1250. Less than one microlitre counts as 0, and so does a negative
// progress.
DWORD JobInkUsed(ULONGLONG ullInkPicolitres, int nProgress)
{
    // Raised to 0 before the cast, since a negative int would become a huge unsigned factor.
    const auto ullProgress = static_cast<ULONGLONG>(std::max(nProgress, 0));
    return static_cast<DWORD>(ullInkPicolitres / 1000000 * ullProgress / 100);
}

CString RecordEndTimeText(const JobHistoryRecord& r)
{
    CString s;
    s.Format("%04d-%02d-%02d %02d:%02d", r.nEndYear, r.nEndMonth, r.nEndDay, r.nEndHour, r.nEndMinute);
    return s;
}

// Lengths are held in millimetres and ink in microlitres, so dividing by 1000 gives metres and
// millilitres: 6172 shows as "6.17 [m]" and 1250 as "1.25 [㎖]". The printed date is the end time,
// without seconds.
std::array<CString, kJobHistoryColumns> JobHistoryRowTexts(int nOrdinal, const JobHistoryRecord& r)
{
    return {
        Formatted("%d", nOrdinal),
        r.szFileName,
        FormatFileTime(r.ftCreationTime),
        RecordEndTimeText(r),
        Formatted("%.2f [m]", r.nPrintedLength / 1000.0),
        Formatted("%.2f [㎖]", r.nInkUsed / 1000.0),
        Formatted("%d%%", r.nProgress),
        Formatted("%.2f [m]", r.dSpecifiedWidth / 1000),
        Formatted("%.2f [m]", r.dSpecifiedLength / 1000),
        r.szMemo,
    };
}

// Starts from the same texts as the list, so the export and the screen show the same values; the
// name and memo are then replaced by their CSV form.
CString JobHistoryCsvLine(int nOrdinal, const JobHistoryRecord& r)
{
    std::array<CString, kJobHistoryColumns> texts = JobHistoryRowTexts(nOrdinal, r);
    // The name and the memo came from outside; the other fields are numbers and dates.
    for (const std::size_t nText : {kNameColumn, kMemoColumn})
        texts[nText] = platform::CsvTextField(texts[nText].GetString()).c_str();
    CString strLine;
    for (const CString& strField : texts)
        strLine += strField + ",";
    return strLine + "\n";
}

// Rebuilds a job row from a record. Job members without a link keep the defaults of JobItem.
JobItem JobItemOfHistoryRecord(const JobHistoryRecord& r)
{
    JobItem job;
    ForEachLinkTable([&](const auto& links) {
        for (const auto& l : links)
            job.*l.pJob = r.*l.pRecord;
    });
    // A path that IsJobFolderPath rejects is emptied while the other values stay, so callers must
    // expect a job without a file path.
    if (!IsJobFolderPath(job.strFilePath))
        job.strFilePath.Empty();
    return job;
}
