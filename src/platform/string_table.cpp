/*
 * A process-wide map from number to text behind a mutex, filled by RegisterStringTable and read by
 * LoadString through FindStringResource.
 */
#include "platform/string_table.h"

#include "platform/cstring.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry {
    std::mutex lock;
    std::map<UINT, std::string> texts;
};

Registry& TheRegistry()
{
    // Built on first use, so it is ready for tables registered during static initialisation,
    // whatever the order of the source files.
    static Registry r;
    return r;
}

} // namespace

void RegisterStringTable(std::span<const StringResource> table)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    for (const StringResource& s : table)
        if (!r.texts.emplace(s.id, s.text ? s.text : "").second)
            std::fprintf(stderr, "string resource %u registered twice\n", s.id);
}

const char* FindStringResource(UINT nID)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    auto it = r.texts.find(nID);
    // The pointer stays valid after the lock is released, because entries are never changed or
    // removed.
    return it == r.texts.end() ? nullptr : it->second.c_str();
}

bool CString::LoadString(unsigned int nID)
{
    const char* psz = FindStringResource(nID);
    if (!psz)
        return false;
    // Reached only when the text exists; a failed load leaves the string as it was.
    m_str = psz;
    return true;
}
