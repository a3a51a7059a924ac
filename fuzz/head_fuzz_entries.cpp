/*
 * Drives the waveform, ink list and refill log readers, which take a text-mode stream, by putting
 * each input into a temporary file first. Each entry writes the file, reads it through one reader,
 * closes and removes it, and aborts if the result breaks that reader's rule. File names repeat
 * from one input to the next, so inputs in one process must run one after another.
 */
#include "fuzz_entries.h"

#include "platform/files.h"
#include "screens/head/ink_list_file.h"
#include "screens/head/ink_refill_log_file.h"
#include "screens/head/waveform_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A file of this process that holds the input, opened in text mode as the screens open theirs.
std::string InputPath(const char* pszName)
{
    // The process id keeps fuzzers running side by side off each other's files.
    return (std::filesystem::temp_directory_path() / ("helmo-fuzz-" + std::to_string(::getpid()) + "-" + pszName))
        .string();
}

// Writes the bytes in binary so they land unchanged, then reopens the file as text. The caller
// closes the stream and removes the file.
FILE* OpenInput(const std::string& path, const std::uint8_t* pData, std::size_t nSize)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        std::abort();
    if (nSize > 0 && std::fwrite(pData, 1, nSize, fp) != nSize)
        std::abort();
    std::fclose(fp);
    fp = _tfopen(path.c_str(), "rt");
    if (!fp)
        std::abort();
    return fp;
}

// The array is taken by reference, so sizeof spans the whole slot and a text that fills it without
// a terminator aborts.
void CheckSlot(const InkField& slot)
{
    if (std::memchr(slot, '\0', sizeof slot) == nullptr)
        std::abort();
}

} // namespace

int WaveformFileFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string path = InputPath("waveform");
    FILE* fp = OpenInput(path, pData, nSize);
    WaveformTable table = {};
    const WaveformFileResult result = ReadWaveformFile(fp, table);
    std::fclose(fp);
    if (result == WaveformFileResult::Read) {
        const std::string copy = path + ".copy";
        if (!WriteWaveformFile(CString(copy), table))
            std::abort();
        // Both tables start zeroed, so the byte comparison also agrees on cells the reader leaves
        // alone.
        WaveformTable again = {};
        FILE* fpCopy = _tfopen(copy.c_str(), "rt");
        if (!fpCopy || ReadWaveformFile(fpCopy, again) != WaveformFileResult::Read
            || std::memcmp(table, again, sizeof table) != 0)
            std::abort();
        std::fclose(fpCopy);
        std::remove(copy.c_str());
    }
    std::remove(path.c_str());
    return 0;
}

int InkListFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // Static slots keep texts from earlier inputs, so only the first nCount are checked.
    static InkField codes[kInkListMax];
    static InkField names[kInkListMax];
    const std::string path = InputPath("inklist");
    FILE* fp = OpenInput(path, pData, nSize);
    const int nCount = ReadInkPairs(fp, codes, names, kInkListMax);
    std::fclose(fp);
    std::remove(path.c_str());
    if (nCount < 0 || nCount > kInkListMax)
        std::abort();
    for (int i = 0; i < nCount; ++i) {
        CheckSlot(codes[i]);
        CheckSlot(names[i]);
    }
    return 0;
}

int RefillLogFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string path = InputPath("refilllog");
    FILE* fp = OpenInput(path, pData, nSize);
    const std::vector<CString> lines = ReadRefillLog(fp);
    std::fclose(fp);
    std::remove(path.c_str());
    // Each line the reader returns must contain ",i".
    for (const CString& line : lines)
        if (line.Find(",i") < 0)
            std::abort();
    return 0;
}
