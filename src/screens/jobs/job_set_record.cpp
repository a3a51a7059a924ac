/*
 * Converts one job row to and from its fixed-size byte record by walking four tables that pair a
 * byte offset with a JobItem member. RecordFromJobItem and CopyRecordToJobItem loop over the same
 * tables, so a field moved or added there changes writing and reading together. The file size
 * stands outside the tables and is handled by hand in both. Byte order is fixed by the Put and Get
 * helpers, not by the machine.
 */
#include "screens/jobs/job_set_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

JobSetRecord g_arrJobSet[kJobTableRows];

namespace {

struct TextField {
    std::size_t nOffset;
    std::size_t nUnits;
    CString JobItem::*pMember;
};
struct Int32Field {
    std::size_t nOffset;
    int JobItem::*pMember;
};
struct DoubleField {
    std::size_t nOffset;
    double JobItem::*pMember;
};
struct FileTimeField {
    std::size_t nOffset;
    FILETIME JobItem::*pMember;
};

// The two path fields end here: 520 + 260 units of 2 bytes = 1040.
constexpr std::size_t kFileSizeOffset = 1040;

constexpr TextField kTextFields[] = {
    {0, kPathTextUnits, &JobItem::strFilePath},
    {520, kPathTextUnits, &JobItem::strFileName},
    {1064, kMemoTextUnits, &JobItem::strMemo},
};
constexpr FileTimeField kFileTimeFields[] = {
    {1048, &JobItem::ftCreationTime},
    {1056, &JobItem::ftLastWriteTime},
};
// The offsets leave gaps: nSubRepeat at 3160 ends at 3164, yet dMainGap starts at 3168, so four
// bytes belong to no field there, and four more follow nResolutionCode. The last entry ends at
// 3260 + 4 = 3264, the record size.
constexpr Int32Field kInt32Fields[] = {
    {3112, &JobItem::bSettingDone},
    {3116, &JobItem::nStatus},
    {3120, &JobItem::nOrderNo},
    {3124, &JobItem::nProgress},
    {3128, &JobItem::nRepeatMode},
    {3132, &JobItem::nMainCopyNo},
    {3136, &JobItem::nSubCopyNo},
    {3140, &JobItem::nMainLength},
    {3144, &JobItem::nSubLength},
    {3148, &JobItem::nMainRepeat},
    {3160, &JobItem::nSubRepeat},
    {3184, &JobItem::nRtlWidth},
    {3188, &JobItem::nRtlHeight},
    {3192, &JobItem::nResolutionCode},
    {3232, &JobItem::nSpecifiedWidthDots},
    {3236, &JobItem::nSpecifiedLengthDots},
    {3240, &JobItem::nRightMargin},
    {3244, &JobItem::nDirection},
    {3248, &JobItem::nPrintMode},
    {3252, &JobItem::nDotType},
    {3256, &JobItem::bColorBand},
    {3260, &JobItem::nColorBandPos},
};
// clang-format off
constexpr DoubleField kDoubleFields[] = {
    {3152, &JobItem::dMainRepeat},
    {3168, &JobItem::dMainGap},
    {3176, &JobItem::dSubGap},
    {3200, &JobItem::dOriginalWidth},
    {3208, &JobItem::dOriginalHeight},
    {3216, &JobItem::dSpecifiedWidth},
    {3224, &JobItem::dSpecifiedLength},
};
// clang-format on

void PutU32(BYTE* p, std::uint32_t v)
{
    // Lowest byte first: 0x0CC0 becomes C0 0C 00 00.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
void PutU64(BYTE* p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
std::uint32_t GetU32(const BYTE* p)
{
    std::uint32_t v = 0;
    // The cast must come before the shift: a BYTE would promote to int, and a high byte shifted by
    // 24 could reach the sign bit.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
std::uint64_t GetU64(const BYTE* p)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

} // namespace

JobSetRecord RecordFromJobItem(const JobItem& job)
{
    JobSetRecord r{}; // padding and the units after each terminator stay zero
    BYTE* p = r.data();
    for (const TextField& f : kTextFields)
        WriteUtf16Field(p + f.nOffset, f.nUnits, job.*f.pMember);
    PutU64(p + kFileSizeOffset, job.nFileSize);
    for (const FileTimeField& f : kFileTimeFields)
        PutU64(p + f.nOffset, FileTimeToUInt64(job.*f.pMember));
    // A negative value keeps its bit pattern: -1 is stored as FF FF FF FF and comes back as -1
    // through GetU32.
    for (const Int32Field& f : kInt32Fields)
        PutU32(p + f.nOffset, static_cast<std::uint32_t>(job.*f.pMember));
    for (const DoubleField& f : kDoubleFields)
        PutU64(p + f.nOffset, std::bit_cast<std::uint64_t>(job.*f.pMember));
    return r;
}

// Does no range checks: the row takes whatever the bytes hold. Members of JobItem that are in no
// table, apart from nFileSize, keep their old values.
void CopyRecordToJobItem(JobItem& job, const JobSetRecord& record)
{
    const BYTE* p = record.data();
    for (const TextField& f : kTextFields)
        job.*f.pMember = ReadUtf16Field(p + f.nOffset, f.nUnits);
    job.nFileSize = GetU64(p + kFileSizeOffset);
    for (const FileTimeField& f : kFileTimeFields)
        job.*f.pMember = UInt64ToFileTime(GetU64(p + f.nOffset));
    for (const Int32Field& f : kInt32Fields)
        job.*f.pMember = static_cast<int>(GetU32(p + f.nOffset));
    for (const DoubleField& f : kDoubleFields)
        job.*f.pMember = std::bit_cast<double>(GetU64(p + f.nOffset));
}

CString RecordFilePath(const JobSetRecord& record)
{
    // Relies on the path being the first entry of kTextFields; reordering that table would return
    // another text here.
    return ReadUtf16Field(record.data() + kTextFields[0].nOffset, kPathTextUnits);
}

ULONGLONG RecordFileSize(const JobSetRecord& record)
{
    return GetU64(record.data() + kFileSizeOffset);
}

void CopyPathText(BYTE* pField, const CString& str)
{
    WriteUtf16Field(pField, kPathTextUnits, str);
}

void CopyMemoText(BYTE* pField, const CString& str)
{
    WriteUtf16Field(pField, kMemoTextUnits, str);
}
