#include "print/engine/band_memory.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// MemAvailable: what can be had without pushing other programs out.
unsigned long long ReadMemAvailable()
{
    FILE* fp = std::fopen("/proc/meminfo", "r");
    if (!fp)
        return ~0ULL;
    char line[256];
    unsigned long long kb = ~0ULL / 1024;
    while (std::fgets(line, sizeof line, fp)) {
        if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1)
            break;
    }
    std::fclose(fp);
    return kb * 1024ULL;
}

std::function<unsigned long long()>& Probe()
{
    static std::function<unsigned long long()> probe;
    return probe;
}

} // namespace

unsigned long long BandMemoryAvailable()
{
    return Probe() ? Probe()() : ReadMemAvailable();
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
