/*
 * Feeds the input as an in-memory file to the calibration table reader and aborts when a rule on
 * its result breaks. A refused read must leave both preset tables untouched. An accepted one must
 * give values in range that survive a write and a second read.
 */
#include "fuzz_entries.h"

#include "link/parameter_blocks.h"
#include "screens/calibration/calib_table_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

int CalibTableFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    int beforeHori[kCalibTableCells];
    int beforeBidir[kCalibTableCells];
    for (int k = 0; k < kCalibTableCells; ++k) {
        // Each cell starts with its own number, and the two tables with opposite signs: cell 3
        // holds 1003 and -1003. A stray write or a mix-up of the tables therefore shows.
        beforeHori[k] = 1000 + k;
        beforeBidir[k] = -1000 - k;
    }
    int hori[kCalibTableCells];
    int bidir[kCalibTableCells];
    std::copy(std::begin(beforeHori), std::end(beforeHori), hori);
    std::copy(std::begin(beforeBidir), std::end(beforeBidir), bidir);
    const CalibTableFileResult r = ReadCalibTableEntries(fp, hori, bidir);
    std::fclose(fp);

    if (r != CalibTableFileResult::Ok) {
        // A refused file leaves every cell as it was.
        if (!std::equal(std::begin(hori), std::end(hori), beforeHori)
            || !std::equal(std::begin(bidir), std::end(bidir), beforeBidir))
            std::abort();
        return 0;
    }
    // Every value lies within what its table byte carries, and what was read writes out and
    // reads back the same.
    for (int k = 0; k < kCalibTableCells; ++k)
        if (ClampCalibrationEntry(kCalibTableHoriFirst + CalibTableCellWord(k), hori[k]) != hori[k]
            || ClampCalibrationEntry(kCalibTableBidirFirst + CalibTableCellWord(k), bidir[k]) != bidir[k])
            std::abort();
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    if (!out || !WriteCalibTableEntries(out, hori, bidir))
        std::abort();
    // Closing the stream flushes it and settles pText and nText, so this must come before they are
    // read.
    std::fclose(out);
    FILE* back = fmemopen(pText, nText, "rb");
    int againHori[kCalibTableCells] = {};
    int againBidir[kCalibTableCells] = {};
    if (!back || ReadCalibTableEntries(back, againHori, againBidir) != CalibTableFileResult::Ok
        || !std::equal(std::begin(hori), std::end(hori), againHori)
        || !std::equal(std::begin(bidir), std::end(bidir), againBidir))
        std::abort();
    // The second stream reads straight from pText, so it is closed before the buffer is freed.
    std::fclose(back);
    std::free(pText);
    return 0;
}
