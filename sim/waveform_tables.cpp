/*
 * Copies a head's waveform table between m_tables and register memory in seven 32-byte blocks,
 * triggered by a write to a start register.
 */
#include "waveform_tables.h"

namespace {
constexpr WORD kWriteStart = 0x9000;
constexpr WORD kReadStart = 0x9008;
constexpr WORD kDataOut = 0x9010;
constexpr WORD kDataIn = 0x9030;
constexpr int kBlockBytes = 32;
constexpr int kBlocks = 7;
} // namespace

void CSimWaveformTables::OnWrite(WORD address, const std::vector<BYTE>& data, CSimRegisterMemory& registers)
{
    // Byte 0 must be 1 and byte 1 a head from 0 to 7, which keeps the index below in range.
    if ((address != kWriteStart && address != kReadStart) || data.size() < 2 || data[0] != 1 || data[1] >= kHeads)
        return;
    Table& table = m_tables[data[1]];
    for (int k = 0; k < kBlocks; ++k) {
        const auto offset = static_cast<std::size_t>(kBlockBytes) * static_cast<std::size_t>(k);
        if (address == kWriteStart) {
            // Addresses step by 4 per block: block 6 comes from 0x9028 and fills table bytes 192
            // to 223.
            const std::vector<BYTE> block = registers.Read(static_cast<WORD>(kDataOut + 4 * k), kBlockBytes);
            std::copy(block.begin(), block.end(), table.begin() + static_cast<std::ptrdiff_t>(offset));
        } else {
            registers.Write(static_cast<WORD>(kDataIn + 4 * k), table.data() + offset, kBlockBytes);
        }
    }
}
