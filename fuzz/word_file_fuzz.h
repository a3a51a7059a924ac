#pragma once
// The check that the word-file fuzz targets share: a refused file leaves every value as it
// was, a read one writes out and reads back the same.

#include "screens/settings/setting_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

template <class Values>
int WordFileFuzzOneInput(const std::uint8_t* pData, std::size_t nSize, const Values& before,
                         SettingFileResult (*pfnRead)(FILE*, Values&), bool (*pfnWrite)(FILE*, const Values&))
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    Values values = before;
    const SettingFileResult r = pfnRead(fp, values);
    std::fclose(fp);

    if (r != SettingFileResult::Ok) {
        if (std::memcmp(&values, &before, sizeof values) != 0)
            std::abort();
        return 0;
    }
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    if (!out || !pfnWrite(out, values))
        std::abort();
    std::fclose(out);
    FILE* back = fmemopen(pText, nText, "rb");
    Values again;
    if (!back || pfnRead(back, again) != SettingFileResult::Ok || std::memcmp(&values, &again, sizeof values) != 0)
        std::abort();
    std::fclose(back);
    std::free(pText);
    return 0;
}
