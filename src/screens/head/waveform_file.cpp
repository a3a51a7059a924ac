/*
 * Loads and stores a head's waveform table as decimal text. Reading goes through ReadDecimal into
 * a local buffer, copied to the caller's table only after every entry has passed; writing prints
 * the lines from a callback of WriteFileAtomic. CanWriteWaveformFile tests a target beforehand
 * without creating anything.
 */
#include "screens/head/waveform_file.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "screens/head/text_stream_fields.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

WaveformFileResult ReadWaveformFile(FILE* fp, WaveformTable& table)
{
    BYTE abyRead[kWaveformTableBytes] = {};
    for (BYTE& by : abyRead) {
        int nValue = 0;
        switch (ReadDecimal(fp, nValue)) {
        case DecimalResult::End: return WaveformFileResult::TooShort;
        case DecimalResult::NotANumber: return WaveformFileResult::NotANumber;
        case DecimalResult::OutOfRange: return WaveformFileResult::OutOfRange;
        case DecimalResult::Number: break;
        }
        if (nValue < 0 || nValue > 255)
            return WaveformFileResult::OutOfRange;
        by = static_cast<BYTE>(nValue);
    }
    std::memcpy(table, abyRead, sizeof abyRead);
    return WaveformFileResult::Read;
}

bool CanWriteWaveformFile(const CString& path)
{
    const std::string target = platform::MapPath(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    // A bare file name may have no folder part; the working directory is tested then.
    std::string folder = platform::FolderOf(CString(target)).str();
    if (folder.empty())
        folder = ".";
    // Creating a temporary file and renaming it needs write and search permission on the folder,
    // so the permissions of an existing target are not consulted.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool WriteWaveformFile(const CString& path, const WaveformTable& table)
{
    return platform::WriteFileAtomic(
        path,
        [&](FILE* fp) {
            for (BYTE by : table)
                if (std::fprintf(fp, "%d\n", by) < 0)
                    return false;
            return true;
        },
        true);
}
