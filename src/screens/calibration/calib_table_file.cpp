/*
 * Turns the two arrays of 16 calibration cells into text and back. Both directions go section by
 * section over the same section names and key table, so what is written here has its words in the
 * order the reader expects. Reading stops at the first wrong word and clamps values on the way in;
 * writing puts them out as they stand. The caller opens and closes the stream.
 */
#include "screens/calibration/calib_table_file.h"

#include "link/parameter_blocks.h"
#include "screens/settings/file_words.h"

#include <algorithm>
#include <string>

// Entry k names cell k, and the reader expects the keys in this order, so renaming or moving one
// turns files already saved into a FormatError.
const char* const kCalibTableKeys[kCalibTableCells] = {
    "Y_N_600", "O_N_600", "K_N_600", "LK_N_600", "Y_IL_600", "O_IL_600", "K_IL_600", "LK_IL_600",
    "Y_N_900", "O_N_900", "K_N_900", "LK_N_900", "Y_IL_900", "O_IL_900", "K_IL_900", "LK_IL_900",
};

namespace {

static_assert(kCalibTableBidirFirst == kCalibrationEntries / 2);

constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kBidirectional = "Bidirectional";

CalibTableFileResult ReadExpectedWord(FILE* fp, const char* pszExpected)
{
    std::string word;
    if (!ReadWord(fp, word) || word.size() > kMaxKeptWord)
        return CalibTableFileResult::FileError;
    return word == pszExpected ? CalibTableFileResult::Ok : CalibTableFileResult::FormatError;
}

CalibTableFileResult ReadSection(FILE* fp, const char* pszName, int nFirstWord, int (&anValues)[kCalibTableCells])
{
    CalibTableFileResult r = ReadExpectedWord(fp, pszName);
    for (int k = 0; k < kCalibTableCells && r == CalibTableFileResult::Ok; ++k) {
        r = ReadExpectedWord(fp, kCalibTableKeys[k]);
        if (r == CalibTableFileResult::Ok)
            r = ReadExpectedWord(fp, "=");
        if (r == CalibTableFileResult::Ok && !ReadInteger(fp, anValues[k]))
            r = CalibTableFileResult::FileError;
        // Cell 5, "O_IL_600", is word 8 + 2 = 10 of its section, so its bidirectional value is
        // clamped by the limits of word 32 + 10 = 42.
        anValues[k] = ClampCalibrationEntry(nFirstWord + CalibTableCellWord(k), anValues[k]);
    }
    return r;
}

bool WriteSection(FILE* fp, const char* pszName, const int (&anValues)[kCalibTableCells])
{
    if (std::fprintf(fp, "%s\n", pszName) < 0)
        return false;
    for (int k = 0; k < kCalibTableCells; ++k)
        if (std::fprintf(fp, "%s = %d\n", kCalibTableKeys[k], anValues[k]) < 0)
            return false;
    return std::fprintf(fp, "\n") >= 0;
}

} // namespace

CalibTableFileResult ReadCalibTableEntries(FILE* fp, int (&anHori)[kCalibTableCells], int (&anBidir)[kCalibTableCells])
{
    // The values land in locals first, so an error in the second section cannot leave the caller
    // with new horizontal and old bidirectional values.
    int hori[kCalibTableCells] = {};
    int bidir[kCalibTableCells] = {};
    CalibTableFileResult r = ReadSection(fp, kHorizontal, kCalibTableHoriFirst, hori);
    if (r == CalibTableFileResult::Ok)
        r = ReadSection(fp, kBidirectional, kCalibTableBidirFirst, bidir);
    if (r != CalibTableFileResult::Ok)
        return r;
    std::copy(std::begin(hori), std::end(hori), anHori);
    std::copy(std::begin(bidir), std::end(bidir), anBidir);
    return CalibTableFileResult::Ok;
}

bool WriteCalibTableEntries(FILE* fp, const int (&anHori)[kCalibTableCells], const int (&anBidir)[kCalibTableCells])
{
    return WriteSection(fp, kHorizontal, anHori) && WriteSection(fp, kBidirectional, anBidir);
}
