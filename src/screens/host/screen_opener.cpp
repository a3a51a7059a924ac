/*
 * Keeps one table from screen name to type-erased opener, which registrars fill and OpenScreen
 * reads. Each access takes the lock and lookups hand out copies, so an opener runs with the lock
 * released and may itself open another screen.
 */
#include "screens/host/screen_opener.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, std::any, std::less<>> openers;
};

Registry& TheRegistry()
{
    // Created on first use, because registrars in other source files can run during static
    // initialisation, before a global here would be ready.
    static Registry r;
    return r;
}

} // namespace

namespace screen_opener_detail {

std::any Find(const char* pszName)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    const auto it = r.openers.find(pszName);
    return it == r.openers.end() ? std::any() : it->second;
}

bool Add(const char* pszName, std::any opener)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    // emplace leaves an existing entry alone, so the first registration of a name wins.
    if (!r.openers.emplace(pszName, std::move(opener)).second) {
        std::fprintf(stderr, "screen opener \"%s\" registered twice\n", pszName);
        return false;
    }
    return true;
}

std::any Replace(const char* pszName, std::any opener)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    std::any previous;
    // The old entry goes even when the new opener is empty, so restoring an empty previous one
    // removes the name again.
    if (const auto it = r.openers.find(pszName); it != r.openers.end()) {
        previous = std::move(it->second);
        r.openers.erase(it);
    }
    if (opener.has_value())
        r.openers.emplace(pszName, std::move(opener));
    return previous;
}

void Fail(const char* pszName, const char* pszWhy)
{
    throw std::logic_error(std::string("cannot open the screen \"") + pszName + "\": " + pszWhy);
}

} // namespace screen_opener_detail

bool IsScreenOpenerRegistered(const char* pszName)
{
    // Tests the name alone; OpenScreen still fails if the signature differs.
    return screen_opener_detail::Find(pszName).has_value();
}

std::vector<std::string> RegisteredScreenOpeners()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    std::vector<std::string> names;
    names.reserve(r.openers.size());
    for (const auto& [name, opener] : r.openers)
        names.push_back(name);
    return names;
}
