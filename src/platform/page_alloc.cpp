#include "platform/page_alloc.h"

#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Bytes of memory that can be had without pushing other programs out (MemAvailable).
unsigned long long MemAvailableBytes()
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

// One number from a control-group file; false when the file is missing or says "max".
bool ReadCount(const char* pszPath, unsigned long long& value)
{
    FILE* fp = std::fopen(pszPath, "r");
    if (!fp)
        return false;
    const bool ok = std::fscanf(fp, "%llu", &value) == 1;
    std::fclose(fp);
    return ok;
}

// What the process's memory control group still allows (containers, CI runners): touching
// more than that would end in the kernel killing the program instead of a failed call.
unsigned long long GroupHeadroomBytes()
{
    static const struct {
        const char* limit;
        const char* usage;
    } kGroupFiles[] = {
        {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "/sys/fs/cgroup/memory/memory.usage_in_bytes"},
    };
    for (const auto& f : kGroupFiles) {
        unsigned long long limit = 0;
        unsigned long long usage = 0;
        if (ReadCount(f.limit, limit) && ReadCount(f.usage, usage))
            return limit > usage ? limit - usage : 0;
    }
    return ~0ULL;
}

} // namespace

std::size_t PageSize()
{
    static const std::size_t n = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return n;
}

unsigned long long AvailableMemoryBytes()
{
    const unsigned long long nFree = MemAvailableBytes();
    const unsigned long long nGroup = GroupHeadroomBytes();
    return nFree < nGroup ? nFree : nGroup;
}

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
    if (total > AvailableMemoryBytes())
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
