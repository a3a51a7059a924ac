/*
 * Cuts a connection's bytes into frames, applies each frame to the stored image and collects its
 * echo. An incomplete frame waits for the next Feed. The image and its counters outlast a
 * connection, while the pending bytes, the frame count and the link's end start afresh with
 * NewConnection.
 */
#include "firmware_store.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr BYTE kMark[6] = {0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34};
constexpr std::size_t kShortFrame = 8;
// 8 bytes of mark and command, 4 of offset and 256 of data.
constexpr std::size_t kBlockFrame = 268;
constexpr std::size_t kBlock = 256;
} // namespace

void CSimFirmwareStore::CorruptNextEchoes(int count, std::optional<BYTE> command)
{
    m_nCorrupt = std::max(0, count);
    m_corruptCommand = command;
}

// A frame number of 0 or less never ends a link, since the count is already 1 when it is first
// compared.
void CSimFirmwareStore::EndLinkAtFrame(int frame, SimFirmwareLinkEnd how)
{
    m_nEndAtFrame = std::max(0, frame);
    m_endHow = how;
}

std::vector<BYTE> CSimFirmwareStore::Feed(const BYTE* p, std::size_t n)
{
    std::vector<BYTE> echoes;
    if (m_linkEnd != SimFirmwareLinkEnd::None)
        return echoes;
    m_pending.insert(m_pending.end(), p, p + n);
    std::size_t at = 0;
    while (m_pending.size() - at >= kShortFrame && m_linkEnd == SimFirmwareLinkEnd::None) {
        const BYTE* f = m_pending.data() + at;
        // Without the mark only one byte is dropped, so a frame that begins anywhere in stray
        // bytes is still found.
        if (std::memcmp(f, kMark, sizeof kMark) != 0) {
            ++at;
            ++m_nDropped;
            continue;
        }
        const std::size_t len = f[6] == kCmdProgram ? kBlockFrame : kShortFrame;
        if (m_pending.size() - at < len)
            break;
        Apply(f, len);
        // The frame has been applied by now, so a link that ends without an echo has still changed
        // the image. After this Feed returns nothing until NewConnection.
        if (m_endHow != SimFirmwareLinkEnd::None && ++m_nLinkFrames == m_nEndAtFrame) {
            m_linkEnd = m_endHow;
            if (m_linkEnd != SimFirmwareLinkEnd::EchoThenClose)
                break;
        }
        const std::size_t start = echoes.size();
        echoes.insert(echoes.end(), f, f + len);
        if (m_nCorrupt > 0 && (!m_corruptCommand || *m_corruptCommand == f[6])) {
            --m_nCorrupt;
            // The last byte is inverted: the second command byte of a short frame, or the last
            // data byte of a block.
            echoes[start + len - 1] ^= 0xFF;
        }
        at += len;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(at));
    return echoes;
}

void CSimFirmwareStore::Apply(const BYTE* f, std::size_t n)
{
    const BYTE command = f[6];
    if (command < m_frames.size())
        ++m_frames[command];
    switch (command) {
    case kCmdErase:
        m_image.clear();
        m_bCompleted = false;
        break;
    case kCmdProgram: {
        const DWORD offset = f[8] | (f[9] << 8) | (f[10] << 16) | (static_cast<DWORD>(f[11]) << 24);
        // Comparing with kImageMax - kBlock avoids a sum that could overflow; the highest offset
        // taken is 0xCFF00. A refused block is counted but echoed like the others.
        if (n != kBlockFrame || offset > kImageMax - kBlock) {
            ++m_nRejectedBlocks;
            break;
        }
        // The image only grows here, and a gap left by blocks out of order reads 0xFF.
        if (m_image.size() < offset + kBlock)
            m_image.resize(offset + kBlock, 0xFF);
        std::memcpy(m_image.data() + offset, f + 12, kBlock);
        break;
    }
    case kCmdComplete: m_bCompleted = true; break;
    default: break;
    }
}
