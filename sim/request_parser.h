#pragma once
// Takes the console's request frames out of the bytes of the command link, in any pieces.

#include "platform/win_types.h"

#include <functional>
#include <vector>

struct SimRequest {
    BYTE command = 0; // sim::kCmdRead, kCmdWrite or kCmdStatus
    WORD address = 0;
    BYTE length = 0; // bytes asked for, or bytes of data carried by a write
    std::vector<BYTE> data;
};

class CSimRequestParser {
public:
    using Handler = std::function<void(const SimRequest&)>;

    // Every complete frame with a valid checksum goes to the handler, in order. A byte that
    // fits no frame is dropped and the parser looks for the next start byte; a frame with a
    // wrong checksum is dropped whole.
    void Feed(const BYTE* p, std::size_t n, const Handler& handler);

    ULONGLONG DroppedBytes() const { return m_nDropped; }
    ULONGLONG BadChecksums() const { return m_nBadChecksums; }

private:
    enum class State { Start, Mark, Command, AddressLow, AddressHigh, Length, Data, Checksum };

    State m_state = State::Start;
    std::vector<BYTE> m_frame; // from the 0x60 on
    SimRequest m_request;
    ULONGLONG m_nDropped = 0;
    ULONGLONG m_nBadChecksums = 0;
};
