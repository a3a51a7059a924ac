#include "fuzz_entries.h"

#include "screens/machine/error_log_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int ErrorLogFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    const std::vector<ErrorLogRecord> records = ReadErrorLogRecords(fp);
    std::fclose(fp);
    // Every whole record, and nothing of a fragment at the end.
    if (records.size() != nSize / kErrorLogRecordSize)
        std::abort();
    int nRow = 0;
    for (const ErrorLogRecord& r : records) {
        // The time and the word write back as they were read.
        BYTE record[kErrorLogRecordSize] = {};
        StoreErrorLogTime(record, r.time);
        StoreErrorLogWord(record, r.ullAlarmWord);
        if (std::memcmp(record, pData + static_cast<std::size_t>(nRow) * kErrorLogRecordSize, 24) != 0)
            std::abort();
        // A line never splits: four commas before the contents, which hold none, and one line end.
        const CString strLine = ErrorLogCsvLine(++nRow, r);
        const std::string line(strLine.GetString());
        std::size_t nCommas = 0;
        for (const char ch : line)
            nCommas += ch == ',';
        if (nCommas != 4 || line.find('\n') != line.size() - 1)
            std::abort();
    }
    return 0;
}
