#pragma once
// The controller's register memory: what each address holds, as the last write left it.

#include "platform/win_types.h"

#include <cstddef>
#include <map>
#include <vector>

class CSimRegisterMemory {
public:
    // A write replaces what the address held.
    void Write(WORD address, const BYTE* data, std::size_t n);
    void Write(WORD address, const std::vector<BYTE>& data) { Write(address, data.data(), data.size()); }
    // n bytes of the address; bytes never written read 0.
    std::vector<BYTE> Read(WORD address, std::size_t n) const;
    void SetByte(WORD address, std::size_t index, BYTE value);
    BYTE GetByte(WORD address, std::size_t index) const;
    void Clear() { m_registers.clear(); }

private:
    std::map<WORD, std::vector<BYTE>> m_registers;
};
