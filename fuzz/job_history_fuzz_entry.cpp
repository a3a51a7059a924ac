#include "fuzz_entries.h"

#include "screens/jobs/job_history_record.h"
#include "screens/jobs/job_set_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The numeric fields are copied exactly; only the reserved bytes and what follows a text's
// terminator may differ, and a record written once is a fixed point of the next round.
void CheckRoundTrip(const BYTE* pRecord, const JobHistoryRecord& r)
{
    const JobHistoryRecordImage once = JobHistoryRecordBytes(r);
    for (const auto& [nFrom, nTo] :
         {std::pair<std::size_t, std::size_t>{0, 7}, {8, 28}, {3120, 3144}, {3156, 3180}, {3224, 3232}, {3240, 3288}})
        if (std::memcmp(once.data() + nFrom, pRecord + nFrom, nTo - nFrom) != 0)
            std::abort();
    if (JobHistoryRecordBytes(ParseJobHistoryRecord(once.data())) != once)
        std::abort();
}

// A CSV line never splits: its only line end outside quotes is its last character.
void CheckCsvLine(const std::string& line)
{
    bool bQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            bQuoted = !bQuoted;
        else if ((line[i] == '\n' || line[i] == '\r') && !bQuoted && i + 1 != line.size())
            std::abort();
    }
    if (bQuoted || line.empty() || line.back() != '\n')
        std::abort();
}

} // namespace

int JobHistoryFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    const std::vector<JobHistoryRecord> records = ReadJobHistoryRecords(fp);
    std::fclose(fp);
    // Every whole record, and nothing of a piece at the end.
    if (records.size() != nSize / kJobHistoryRecordSize)
        std::abort();
    int nOrdinal = 0;
    for (const JobHistoryRecord& r : records) {
        CheckRoundTrip(pData + static_cast<std::size_t>(nOrdinal) * kJobHistoryRecordSize, r);
        CheckCsvLine(JobHistoryCsvLine(++nOrdinal, r).GetString());
        // A stored path is kept only inside the job folder.
        const JobItem job = JobItemOfHistoryRecord(r);
        if (!job.strFilePath.IsEmpty() && !IsJobFolderPath(job.strFilePath))
            std::abort();
    }
    return 0;
}
