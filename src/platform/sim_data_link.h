#pragma once
// The local link over which the simulated card and the simulated USB device hand their
// print data to the simulated controller, and its framing (shared with the simulator).
//
// Device to controller, per piece: u32 magic "HPD1", u32 source, u32 flags, u32 length
// (little-endian), then length bytes. With the ack flag the controller answers u32 magic
// "HPDA" and u32 length once it has taken the whole piece.

#include "platform/win_types.h"

#include <atomic>

namespace simlink {
constexpr DWORD kPieceMagic = 0x31445048; // "HPD1"
constexpr DWORD kAckMagic = 0x41445048;   // "HPDA"
constexpr DWORD kSourceCard = 1;
constexpr DWORD kSourceUsb = 2;
constexpr DWORD kFlagAck = 1;
constexpr DWORD kMaxPiece = 0x1000000; // the card's largest DMA piece
constexpr int kHeaderBytes = 16;
constexpr int kAckBytes = 8;
constexpr int kDefaultPort = 8001;
} // namespace simlink

// One connection to the controller's print-data input, at the installation settings'
// "ControllerAddress" and "PrintDataPort" + "PortOffset". Used by one thread at a time.
class CSimDataLink {
public:
    explicit CSimDataLink(DWORD dwSource);
    ~CSimDataLink();
    CSimDataLink(const CSimDataLink&) = delete;
    CSimDataLink& operator=(const CSimDataLink&) = delete;

    // Hands one piece over, connecting first when needed; with bWaitAck returns only once
    // the controller has taken it. False when the controller cannot be reached, the link
    // broke, or bAbort was set meanwhile (the link is then dropped, so the controller
    // discards a piece it got only in part).
    bool Deliver(const BYTE* pData, DWORD dwLength, bool bWaitAck, const std::atomic<bool>& bAbort);
    void Disconnect();
    bool IsConnected() const { return m_fd >= 0; }

private:
    bool Connect(const std::atomic<bool>& bAbort);
    bool WriteAll(const BYTE* p, std::size_t n, const std::atomic<bool>& bAbort);
    bool ReadAll(BYTE* p, std::size_t n, const std::atomic<bool>& bAbort);

    DWORD m_dwSource;
    int m_fd = -1;
};
