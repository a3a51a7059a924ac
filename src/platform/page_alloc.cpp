#include "platform/page_alloc.h"

#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Bytes of memory that can be had without pushing other programs out (MemAvailable).
unsigned long long AvailableBytes()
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

std::size_t PageSize()
{
    static const std::size_t n = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return n;
}

} // namespace

void* VirtualAlloc(void* pAddress, std::size_t nSize, DWORD dwAllocationType, DWORD dwProtect)
{
    (void)pAddress;
    (void)dwAllocationType;
    (void)dwProtect;
    if (nSize == 0)
        return nullptr;
    const std::size_t page = PageSize();
    // One page in front keeps the size for VirtualFree.
    if (nSize > ~static_cast<std::size_t>(0) - 2 * page)
        return nullptr;
    const std::size_t total = ((nSize + page - 1) / page + 1) * page;
    if (total > AvailableBytes())
        return nullptr;
    void* p = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    std::memcpy(p, &total, sizeof total);
    return static_cast<char*>(p) + page;
}

BOOL VirtualFree(void* pAddress, std::size_t nSize, DWORD dwFreeType)
{
    (void)nSize;
    (void)dwFreeType;
    if (!pAddress)
        return FALSE;
    char* base = static_cast<char*>(pAddress) - PageSize();
    std::size_t total = 0;
    std::memcpy(&total, base, sizeof total);
    return ::munmap(base, total) == 0 ? TRUE : FALSE;
}
