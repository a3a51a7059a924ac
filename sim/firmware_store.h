#pragma once
// The controller's side of the firmware download on port 6000: every request frame (the mark
// 55 AA 5A A5 12 34 and the command byte twice, a program block adding its offset and 256
// bytes) is echoed, or echoed corrupted when told; the programmed image is kept. A link can
// be told to end after a number of frames: closed, reset or silent.

#include "platform/win_types.h"

#include <array>
#include <optional>
#include <vector>

// How a firmware link ends when told to.
enum class SimFirmwareLinkEnd {
    None,          // it goes on
    Close,         // closed before the frame is echoed
    EchoThenClose, // the frame is echoed, then the link is closed
    Reset,         // reset before the frame is echoed
    Silent,        // the frame and every later one get no echo; the link stays open
};

class CSimFirmwareStore {
public:
    static constexpr std::size_t kImageMax = 0xD0000;
    static constexpr BYTE kCmdTest = 0, kCmdErase = 1, kCmdProgram = 2, kCmdComplete = 3;

    // Bytes of one connection, in any pieces; returns the echoes of the frames completed.
    std::vector<BYTE> Feed(const BYTE* p, std::size_t n);
    // A new connection starts with no partial frame.
    void NewConnection()
    {
        m_pending.clear();
        m_nLinkFrames = 0;
        m_linkEnd = SimFirmwareLinkEnd::None;
    }

    // The frame-th frame of each later connection ends it as told.
    void EndLinkAtFrame(int frame, SimFirmwareLinkEnd how);
    // What the server is to do with the link after sending the echoes Feed returned.
    SimFirmwareLinkEnd LinkEnd() const { return m_linkEnd; }

    // The next count echoes (of that command only, when given) come back with one byte changed.
    void CorruptNextEchoes(int count, std::optional<BYTE> command = std::nullopt);

    // The image as programmed: up to the end of the highest block written, unwritten bytes 0xFF.
    const std::vector<BYTE>& Image() const { return m_image; }
    int Frames(BYTE command) const { return command < m_frames.size() ? m_frames[command] : 0; }
    bool Completed() const { return m_bCompleted; }
    int RejectedBlocks() const { return m_nRejectedBlocks; }
    ULONGLONG DroppedBytes() const { return m_nDropped; }

private:
    void Apply(const BYTE* frame, std::size_t n);

    std::vector<BYTE> m_pending;
    std::vector<BYTE> m_image;
    std::array<int, 4> m_frames{};
    bool m_bCompleted = false;
    int m_nRejectedBlocks = 0;
    ULONGLONG m_nDropped = 0;
    int m_nCorrupt = 0;
    std::optional<BYTE> m_corruptCommand;
    int m_nEndAtFrame = 0;
    SimFirmwareLinkEnd m_endHow = SimFirmwareLinkEnd::None;
    int m_nLinkFrames = 0;
    SimFirmwareLinkEnd m_linkEnd = SimFirmwareLinkEnd::None;
};
