/*
 * Keeps one byte vector for each address, replaced whole by a write and grown a byte at a time,
 * and reads whatever lies outside it as 0.
 */
#include "register_memory.h"

#include <algorithm>

void CSimRegisterMemory::Write(WORD address, const BYTE* data, std::size_t n)
{
    m_registers[address].assign(data, data + n);
}

std::vector<BYTE> CSimRegisterMemory::Read(WORD address, std::size_t n) const
{
    std::vector<BYTE> out(n, 0);
    if (const auto it = m_registers.find(address); it != m_registers.end())
        std::copy_n(it->second.begin(), std::min(n, it->second.size()), out.begin());
    return out;
}

void CSimRegisterMemory::SetByte(WORD address, std::size_t index, BYTE value)
{
    std::vector<BYTE>& r = m_registers[address];
    // Only ever grows: setting index 3 of a two-byte register makes it four bytes long, with byte
    // 2 at 0.
    if (r.size() <= index)
        r.resize(index + 1, 0);
    r[index] = value;
}

BYTE CSimRegisterMemory::GetByte(WORD address, std::size_t index) const
{
    const auto it = m_registers.find(address);
    return it != m_registers.end() && index < it->second.size() ? it->second[index] : 0;
}
