#include "fuzz_entries.h"

#include "screens/settings/feed_comp_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int FeedCompFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    BYTE before[kFeedCompTableBytes];
    for (int k = 0; k < kFeedCompTableBytes; ++k)
        before[k] = static_cast<BYTE>(k * 7 + 3);
    BYTE table[kFeedCompTableBytes];
    std::memcpy(table, before, sizeof table);
    const FeedCompFileResult r = ReadFeedCompEntries(fp, table);
    std::fclose(fp);

    if (r != FeedCompFileResult::Ok) {
        // A refused file leaves the table as it was.
        if (std::memcmp(table, before, sizeof table) != 0)
            std::abort();
        return 0;
    }
    // Every entry lies within the editor's limits, the unused ones are 0, and what was read
    // writes out and reads back the same.
    for (int k = 0; k < kFeedCompTableBytes / 2; ++k) {
        const auto nEntry = static_cast<short>(table[2 * k] | table[2 * k + 1] << 8);
        if (nEntry < kFeedCompValueMin || nEntry > kFeedCompValueMax || (k >= kFeedCompFileSteps && nEntry != 0))
            std::abort();
    }
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    if (!out || !WriteFeedCompEntries(out, table))
        std::abort();
    std::fclose(out);
    FILE* back = fmemopen(pText, nText, "rb");
    BYTE again[kFeedCompTableBytes] = {};
    if (!back || ReadFeedCompEntries(back, again) != FeedCompFileResult::Ok
        || std::memcmp(table, again, sizeof table) != 0)
        std::abort();
    std::fclose(back);
    std::free(pText);
    return 0;
}
