/*
 * Reads and writes the step compensation table as numbered text lines. The reader checks each
 * line's number and comma and fills a local table, which replaces the caller's only after the last
 * line.
 */
#include "screens/settings/feed_comp_file.h"

#include "platform/byte_order.h"
#include "screens/settings/file_words.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

FeedCompFileResult ReadFeedCompLine(FILE* fp, int nStep, int& nEntry)
{
    int nNumber = 0;
    if (!ReadInteger(fp, nNumber))
        return FeedCompFileResult::FileError;
    if (nNumber != nStep)
        return FeedCompFileResult::IndexError;
    // ReadWord keeps at most 256 bytes, so a size above kMaxKeptWord marks a cut word.
    std::string word;
    // A separator too long for its 256-character buffer is a file error, like a missing one.
    if (!ReadWord(fp, word) || word.size() > kMaxKeptWord)
        return FeedCompFileResult::FileError;
    if (word != ",")
        return FeedCompFileResult::FormatError;
    if (!ReadInteger(fp, nEntry))
        return FeedCompFileResult::FileError;
    return FeedCompFileResult::Ok;
}

} // namespace

FeedCompFileResult ReadFeedCompEntries(FILE* fp, BYTE (&table)[kFeedCompTableBytes])
{
    // Starts at zero so that the entries past the file's 177 end up as 0.
    BYTE read[kFeedCompTableBytes] = {};
    for (int k = 0; k < kFeedCompFileSteps; ++k) {
        int nEntry = 0;
        const FeedCompFileResult r = ReadFeedCompLine(fp, k + 1, nEntry);
        if (r != FeedCompFileResult::Ok)
            return r;
        // Clamping comes before the cast to 16 bits: 40000 becomes 10000 instead of wrapping to
        // -25536.
        nEntry = std::clamp(nEntry, kFeedCompValueMin, kFeedCompValueMax);
        StoreLE16(read + 2 * k, static_cast<WORD>(nEntry));
    }
    std::memcpy(table, read, sizeof read);
    return FeedCompFileResult::Ok;
}

bool WriteFeedCompEntries(FILE* fp, const BYTE (&table)[kFeedCompTableBytes])
{
    for (int k = 0; k < kFeedCompFileSteps; ++k) {
        // The cast through short restores the sign: the stored 0xFFFF is written as -1.
        const auto nEntry = static_cast<short>(LoadLE16(table + 2 * k));
        if (std::fprintf(fp, "%d,\t%d\n", k + 1, nEntry) < 0)
            return false;
    }
    return true;
}
