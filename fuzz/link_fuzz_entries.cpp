// Fuzz entries of the command link's receiver and decoders, and of the notification link.

#include "fuzz_entries.h"
#include "link_fuzz_host.h"

#include "link/pci_notices.h"
#include "link/register_frame.h"
#include "text/language.h"

#include <algorithm>
#include <cstring>

namespace {

// The session's state the decoders read: language, units, printing, the job length.
void TakeSessionByte(CFuzzLinkHost& host, std::uint8_t by)
{
    g_nLanguage = by % 3;
    host.nUnitSystem = (by >> 2) & 1;
    host.bPrintFromPrintTab = (by >> 3) & 1;
    host.dwJobLength = static_cast<DWORD>(by >> 4) * 4000u;
}

WORD Word(const std::uint8_t* p)
{
    return static_cast<WORD>(p[0] | p[1] << 8);
}

} // namespace

int ReceiverFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 6)
        return 0;
    CFuzzLinkHost host;
    CGuiProtocol& protocol = host.protocol;
    TakeSessionByte(host, pData[5]);
    // The requests last sent: a read or a write, perhaps a status request, a transaction
    // waiting or not.
    protocol.m_byTxCmd = (pData[0] & 1) ? FRAME_CMD_WRITE : FRAME_CMD_READ;
    protocol.m_wTxAddr = Word(pData + 1);
    if (pData[0] & 2) {
        protocol.m_byStatusCmd = FRAME_CMD_STATUS;
        protocol.m_wStatusAddr = Word(pData + 3);
    }
    protocol.m_bBusy = (pData[0] >> 2) & 1;
    for (std::size_t i = 6; i < nSize; ++i) {
        protocol.OnReceiveByte(pData[i]);
        if (protocol.m_nReplyState < 0 || protocol.m_nReplyState > 2)
            __builtin_trap();
    }
    return 0;
}

int ReplyFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 4)
        return 0;
    CFuzzLinkHost host;
    CGuiProtocol& protocol = host.protocol;
    TakeSessionByte(host, pData[3]);
    const WORD wAddr = Word(pData + 1);
    const std::size_t nData = std::min<std::size_t>(nSize - 4, kMaxReplyData);
    // A complete reply as the receiver leaves it: from the 0x60 on, zeros past its end.
    protocol.m_abyReply[0] = FRAME_MARK;
    protocol.m_abyReply[1] = (pData[0] & 1) ? FRAME_CMD_STATUS : FRAME_CMD_READ;
    protocol.m_abyReply[2] = LOBYTE(wAddr);
    protocol.m_abyReply[3] = HIBYTE(wAddr);
    protocol.m_abyReply[4] = static_cast<BYTE>(nData);
    std::memcpy(protocol.m_abyReply + 5, pData + 4, nData);
    protocol.m_nReplyLen = static_cast<BYTE>(5 + nData);
    protocol.m_bBusy = (pData[0] >> 1) & 1;
    if (pData[0] & 1) {
        protocol.m_wStatusRxAddr = wAddr;
        protocol.OnStatusReply();
        // The block itself, whatever address it came with.
        protocol.DecodeStatusBlock(protocol.m_abyReply + 5, static_cast<int>(nData));
    } else {
        protocol.m_wRxAddr = wAddr;
        protocol.DispatchReadReply();
    }
    return 0;
}

int NoticeFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CFuzzLinkHost host;
    // Blocks as the receives hand them over: a length byte, then that many bytes.
    for (std::size_t at = 0; at < nSize;) {
        const std::size_t nBlock = std::min<std::size_t>(pData[at], nSize - at - 1);
        const BYTE* pBlock = pData + at + 1;
        const int nNext = host.nNextAllowed;
        const int nResend = host.nResendRequest;
        const PciNotice* pNotice = TakePciNotice(pBlock, static_cast<int>(nBlock));
        const bool bNext = nBlock >= 4 && std::memcmp(pBlock, "NEXT", 4) == 0;
        const bool bResend = nBlock >= 4 && std::memcmp(pBlock, "BEFD", 4) == 0;
        if (host.nNextAllowed - nNext != int(bNext) || host.nResendRequest - nResend != int(bResend)
            || (pNotice != nullptr) != (bNext || bResend) || (bResend && (!pNotice || !pNotice->pszLog)))
            __builtin_trap();
        at += 1 + nBlock;
    }
    return 0;
}
