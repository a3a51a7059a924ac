#include "fuzz_entries.h"

#include "calibration/align_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int AlignFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0;  // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    AlignFileValues before;
    for (int k = 0; k < kAlignFileEntries; ++k)
        before.anValue[k] = 8000 + k;
    AlignFileValues values = before;
    const SettingFileResult r = ReadAlignEntries(fp, values);
    std::fclose(fp);

    if (r != SettingFileResult::Ok) {
        // A refused file leaves every value as it was.
        if (std::memcmp(&values, &before, sizeof values) != 0)
            std::abort();
        return 0;
    }
    // What was read writes out and reads back the same.
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    if (!out || !WriteAlignEntries(out, values))
        std::abort();
    std::fclose(out);
    FILE* back = fmemopen(pText, nText, "rb");
    AlignFileValues again;
    if (!back || ReadAlignEntries(back, again) != SettingFileResult::Ok ||
        std::memcmp(&values, &again, sizeof values) != 0)
        std::abort();
    std::fclose(back);
    std::free(pText);
    return 0;
}
