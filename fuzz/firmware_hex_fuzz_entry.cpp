// Fuzz entry of the firmware file loader and the program blocks of what it loads.

#include "fuzz_entries.h"

#include "link/firmware_downloader.h"
#include "platform/message_box.h"

#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

int FirmwareHexFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        platform::SetMessageBoxHandler([](const CString&, UINT) { return IDOK; });
        return true;
    }();
    (void)bQuiet;
    // The loader opens its file by name: the input is a file in memory.
    const int fd = memfd_create("firmware.hex", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (nSize > 0 && ::write(fd, pData, nSize) != static_cast<ssize_t>(nSize)) {
        ::close(fd);
        return 0;
    }
    CFirmwareDownloader fw;
    fw.m_strFilePath = CString("/proc/self/fd/" + std::to_string(fd));
    const BYTE byResult = fw.LoadHexFile();
    ::close(fd);
    if (byResult != 1)
        return 0;
    if (fw.m_nImageLen == 0 || fw.m_nImageLen > kFirmwareImageSize || fw.m_pFile)
        __builtin_trap();
    // Every block of the image goes out, and its own echo is taken.
    for (fw.m_nOffset = 0;;) {
        fw.BuildProgramFrame();
        std::memcpy(fw.m_abyReplyFrame, fw.m_abySendFrame, sizeof fw.m_abyReplyFrame);
        const int nCheck = fw.CheckProgramReply();
        if (nCheck == 0)
            __builtin_trap();
        if (nCheck == 2)
            break;
    }
    if (fw.m_nOffset < fw.m_nImageLen || fw.m_nOffset > kFirmwareImageSize)
        __builtin_trap();
    return 0;
}
