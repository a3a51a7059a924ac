#include "print/engine/band_memory.h"

#include "platform/page_alloc.h"

#include <cstdint>
#include <cstdlib>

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
    // calloc takes the large blocks as fresh zero pages, which nothing has to write: a wide
    // band's buffers are touched only as far as its bands reach.
    BYTE* p = static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(nBytes), 1));
    if (!p)
        return nullptr;
    m_nLeft -= nBytes;
    return p;
}

void FreeBandBlock(BYTE*& p)
{
    std::free(p);
    p = nullptr;
}
