#pragma once
// The waveform table the controller holds per head. A write start takes the seven blocks
// last written to the data-out registers as the table of the head in its byte 1; a read
// start puts that head's table into the data-in registers.

#include "register_memory.h"

#include <array>

class CSimWaveformTables {
public:
    static constexpr int kHeads = 8;
    static constexpr int kTableBytes = 224;
    using Table = std::array<BYTE, kTableBytes>;

    // A write to the address: the table moves when it is one of the two start registers.
    void OnWrite(WORD address, const std::vector<BYTE>& data, CSimRegisterMemory& registers);

    Table& Head(int nHead) { return m_tables[static_cast<std::size_t>(nHead)]; }

private:
    std::array<Table, kHeads> m_tables{};
};
