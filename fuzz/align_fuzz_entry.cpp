/*
 * Runs an input through the shared word-file check with the Align reader and writer, over entries
 * preset from 8000 upward.
 */
#include "fuzz_entries.h"

#include "screens/calibration/align_file.h"
#include "word_file_fuzz.h"

int AlignFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    AlignFileValues before;
    for (int k = 0; k < kAlignFileEntries; ++k)
        before.anValue[k] = 8000 + k;
    return WordFileFuzzOneInput(pData, nSize, before, ReadAlignEntries, WriteAlignEntries);
}
