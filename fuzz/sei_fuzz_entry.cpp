/*
 * Hands the settings reader and writer to the shared read, write and reread check of word files.
 */
#include "fuzz_entries.h"

#include "screens/settings/setting_file.h"
#include "word_file_fuzz.h"

int SeiFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    SettingFileValues before;
    // Each key starts with a value of its own, 7000, 7001 and so on, so a value that a refused
    // file changed or swapped shows up in the comparison.
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        before.anValue[k] = 7000 + k;
    return WordFileFuzzOneInput(pData, nSize, before, ReadSettingEntries, WriteSettingEntries);
}
