#include "print/engine/band_memory.h"

#include "platform/page_alloc.h"
#include "platform/page_arena.h"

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

CBandMemoryBudget::CBandMemoryBudget(CPageArena* pPages) : m_pPages(pPages), m_nLeft(BandMemoryAvailable())
{
    // The pages kept from the last job are this job's to use as well.
    if (m_pPages && !Probe())
        m_nLeft += m_pPages->KeptBytes();
}

BYTE* CBandMemoryBudget::AllocZeroed(unsigned long long nBytes)
{
    if (nBytes == 0 || nBytes > m_nLeft || nBytes > static_cast<unsigned long long>(SIZE_MAX))
        return nullptr;
    // Without pages: the few small plane buffers of the file check, heap blocks that calloc
    // clears (they are not fresh pages from the kernel).
    BYTE* p = m_pPages ? m_pPages->Take(static_cast<std::size_t>(nBytes))
                       : static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(nBytes), 1));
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
