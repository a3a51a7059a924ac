/*
 * Passes the input to the job set reader and, when it is accepted, checks the rows it gives and
 * the round trip of each stored record.
 */
#include "fuzz_entries.h"

#include "screens/jobs/job_set_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

// A record read into a row and written again is a fixed point of the next round.
void CheckRoundTrip(const JobSetRecord& record)
{
    JobItem first;
    CopyRecordToJobItem(first, record);
    // The first conversion may change bytes of the raw record, so the comparison is between the
    // first and second written forms, not with the input.
    const JobSetRecord once = RecordFromJobItem(first);
    JobItem second;
    CopyRecordToJobItem(second, once);
    if (RecordFromJobItem(second) != once)
        std::abort();
}

} // namespace

int JobSetFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    JobSetContent content;
    if (!ReadJobSetImage(pData, nSize, content))
        return 0;
    if (content.rows.size() != content.records.size() || content.rows.size() > kJobTableRows)
        std::abort();
    // Records are taken from the raw input, past the count bytes: record 2 starts at
    // kJobSetCountBytes + 2 * kJobSetRecordSize.
    for (std::size_t i = 0; i < static_cast<std::size_t>(content.nRecordCount); ++i) {
        JobSetRecord record;
        std::memcpy(record.data(), pData + kJobSetCountBytes + i * kJobSetRecordSize, kJobSetRecordSize);
        CheckRoundTrip(record);
    }
    for (const JobItem& row : content.rows)
        if (row.nOrderNo != 0 || row.nProgress != 0 || (row.nStatus > JOB_STANDBY && row.nStatus <= JOB_ABORT))
            std::abort();
    return 0;
}
