#pragma once
// CFirmwareDownloader: loads a firmware file in hexadecimal text into an image and runs the
// download over port 6000: protocol test, chip erase, the image in blocks of 256 bytes and
// the completion command, each answered by an echo that must match.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>
#include <memory>

class CAsynFwSocket;

// What the download steps drive of the dialog that runs them: its status line, progress bar,
// connect time-out and socket.
class CFirmwareDownloadView {
public:
    virtual void ShowStatus(const CString& strText) = 0;
    // Buttons enabled again, no download, connection closed.
    virtual void CleanUp() = 0;
    virtual CAsynFwSocket& FwSocket() = 0;
    virtual void SetDownloadProgress(int nBlocks) = 0;
    virtual void StartConnectTimeout(UINT nElapse) = 0;
    virtual void StopConnectTimeout() = 0;

protected:
    ~CFirmwareDownloadView() = default;
};

constexpr DWORD kFirmwareImageSize = 0xD0000; // 851,968 bytes
constexpr int kFirmwareBlockSize = 256;
constexpr int kFirmwareBlockCount = static_cast<int>(kFirmwareImageSize / kFirmwareBlockSize); // 3,328
constexpr int kFirmwareCommandFrameLen = 8;
constexpr int kFirmwareProgramFrameLen = 12 + kFirmwareBlockSize; // 268

constexpr BYTE FW_CMD_PROTOCOL_TEST = 0x00;
constexpr BYTE FW_CMD_CHIP_ERASE = 0x01;
constexpr BYTE FW_CMD_PROGRAM_BLOCK = 0x02;
constexpr BYTE FW_CMD_DOWNLOAD_COMPLETE = 0x03;

class CFirmwareDownloader {
public:
    CFirmwareDownloader() = default;
    ~CFirmwareDownloader();
    CFirmwareDownloader(const CFirmwareDownloader&) = delete;
    CFirmwareDownloader& operator=(const CFirmwareDownloader&) = delete;

    // 1 loaded, 255 file cannot be opened, 254 not a firmware file (first byte not 0x02, or
    // no image byte at all), 253 image larger than 0xD0000 bytes. Shows its own messages.
    BYTE LoadHexFile();
    // One action of the download state; 0 when the socket could not be created or a reply
    // did not match, else 1.
    BYTE RunStep();

    void BuildTestFrame() { BuildCommandFrame(FW_CMD_PROTOCOL_TEST); }
    void BuildEraseFrame() { BuildCommandFrame(FW_CMD_CHIP_ERASE); }
    void BuildCompleteFrame() { BuildCommandFrame(FW_CMD_DOWNLOAD_COMPLETE); }
    void BuildProgramFrame();
    BOOL CheckTestReply() const { return CheckCommandReply(); }
    BOOL CheckEraseReply() const { return CheckCommandReply(); }
    BOOL CheckCompleteReply() const { return CheckCommandReply(); }
    // 0 mismatch, 1 block accepted and more to come, 2 block accepted and image done.
    int CheckProgramReply();
    BOOL CompareBlockEcho() const;

    int m_nDownloadState = 0;
    CString m_strFilePath;
    CString m_strFileName;
    FILE* m_pFile = nullptr;
    DWORD m_nImageLen = 0;
    BYTE m_abySendFrame[kFirmwareProgramFrameLen] = {};
    BYTE m_abyReplyFrame[kFirmwareProgramFrameLen] = {};
    int m_nReceived = 0; // bytes of the awaited echo received so far
    int m_nFrameLen = 0;
    std::unique_ptr<BYTE[]> m_pImage;
    DWORD m_nOffset = 0;

    // The dialog whose status, buttons, progress bar and socket the steps drive; set while
    // it is open.
    CFirmwareDownloadView* m_pDlg = nullptr;

private:
    void BuildCommandFrame(BYTE byCommand);
    BOOL CheckCommandReply() const;
    void CloseFile();
};

extern CFirmwareDownloader g_fwDownloader;
