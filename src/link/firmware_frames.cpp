/*
 * Builds the download's request frames and checks the echoes against them. Requests lie in
 * m_abySendFrame and echoes in m_abyReplyFrame, so a request must stay untouched until its echo is
 * checked. m_nOffset selects the image block to send and moves on only when that block's echo
 * matches.
 */
#include "link/firmware_downloader.h"

#include "platform/byte_order.h"

#include <cstring>

namespace {

constexpr BYTE kFrameMark[6] = {0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34};
constexpr int kOffsetField = 8;
constexpr int kBlockField = 12;

} // namespace

void CFirmwareDownloader::BuildCommandFrame(BYTE byCommand)
{
    std::memset(m_abySendFrame, 0, sizeof m_abySendFrame);
    std::memcpy(m_abySendFrame, kFrameMark, sizeof kFrameMark);
    m_abySendFrame[6] = byCommand;
    m_abySendFrame[7] = byCommand;
    m_nFrameLen = kFirmwareCommandFrameLen;
}

void CFirmwareDownloader::BuildProgramFrame()
{
    BuildCommandFrame(FW_CMD_PROGRAM_BLOCK);
    StoreLE32(m_abySendFrame + kOffsetField, m_nOffset);
    // The image is a whole number of blocks, so the last block never reads past it.
    std::memcpy(m_abySendFrame + kBlockField, m_pImage.get() + m_nOffset, kFirmwareBlockSize);
    // Set last, because BuildCommandFrame has put the short command length there.
    m_nFrameLen = kFirmwareProgramFrameLen;
}

BOOL CFirmwareDownloader::CheckCommandReply() const
{
    return std::memcmp(m_abyReplyFrame, m_abySendFrame, kFirmwareCommandFrameLen) == 0;
}

BOOL CFirmwareDownloader::CompareBlockEcho() const
{
    return std::memcmp(m_abyReplyFrame + kBlockField, m_abySendFrame + kBlockField, kFirmwareBlockSize) == 0;
}

int CFirmwareDownloader::CheckProgramReply()
{
    static constexpr BYTE kProgramHeader[8]
        = {0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34, FW_CMD_PROGRAM_BLOCK, FW_CMD_PROGRAM_BLOCK};
    const DWORD dwOffset = LoadLE32(m_abyReplyFrame + kOffsetField);
    if (std::memcmp(m_abyReplyFrame, kProgramHeader, sizeof kProgramHeader) != 0 || dwOffset != m_nOffset
        || !CompareBlockEcho())
        return 0;
    // Checking the same echo twice fails, as the offset has moved. For an image of 600 bytes the
    // offsets become 256, 512 and 768, giving 1, 1 and 2.
    m_nOffset += kFirmwareBlockSize;
    return m_nOffset < m_nImageLen ? 1 : 2;
}
