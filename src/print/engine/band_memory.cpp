#include "print/engine/band_memory.h"

#include "platform/page_alloc.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

std::function<unsigned long long()>& Probe()
{
    static std::function<unsigned long long()> probe;
    return probe;
}

} // namespace

unsigned long long BandMemoryAvailable()
{
    return Probe() ? Probe()() : AvailableMemoryBytes();
}

void SetBandMemoryProbe(std::function<unsigned long long()> probe)
{
    Probe() = std::move(probe);
}

CBandMemoryBudget::CBandMemoryBudget() : m_nLeft(BandMemoryAvailable()) {}

BYTE* CBandMemoryBudget::AllocZeroed(unsigned long long nBytes)
{
    if (nBytes == 0 || nBytes > m_nLeft || nBytes > static_cast<unsigned long long>(SIZE_MAX))
        return nullptr;
    BYTE* p = new (std::nothrow) BYTE[static_cast<std::size_t>(nBytes)];
    if (!p)
        return nullptr;
    std::memset(p, 0, static_cast<std::size_t>(nBytes));
    m_nLeft -= nBytes;
    return p;
}

void FreeBandBlock(BYTE*& p)
{
    delete[] p;
    p = nullptr;
}
