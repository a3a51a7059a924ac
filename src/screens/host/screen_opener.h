#pragma once
// Screens opened by name. The library that owns a screen registers its opener from its own
// source with a ScreenOpenerRegistrar (as DialogTemplateRegistrar registers a template), and
// a screen of a library that may not link the owner opens it with OpenScreen. The names and
// the signatures stand in screens/host/screen_openers.h; the program links every object of
// its libraries, so each registration is in it.
//
//   const ScreenOpenerRegistrar kRegisterHeadInformation(kHeadInformationOpener, [] {
//       CHeadInfoDlg dlg;
//       dlg.DoModal();
//   });
//   ...
//   OpenScreen(kHeadInformationOpener);
//
// Opening a screen whose opener no linked library registered throws std::logic_error naming
// it. A test puts its own opener for a name with ScopedScreenOpener.

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class Signature>
struct ScreenOpener;

template <class R, class... Args>
struct ScreenOpener<R(Args...)> {
    using Function = std::function<R(Args...)>;
    const char* pszName;
};

namespace screen_opener_detail {

// A copy of the opener registered under the name (empty when none), so that replacing it
// while its screen runs changes nothing for that screen.
std::any Find(const char* pszName);
// Registers the opener under the name; false (and nothing changes) when the name is taken.
bool Add(const char* pszName, std::any opener);
// Puts the opener (an empty one: none) under the name and returns the one it replaces.
std::any Replace(const char* pszName, std::any opener);
[[noreturn]] void Fail(const char* pszName, const char* pszWhy);

} // namespace screen_opener_detail

template <class R, class... Args, class... Given>
R OpenScreen(const ScreenOpener<R(Args...)>& opener, Given&&... args)
{
    using Function = typename ScreenOpener<R(Args...)>::Function;
    const std::any found = screen_opener_detail::Find(opener.pszName);
    if (!found.has_value())
        screen_opener_detail::Fail(opener.pszName, "no linked library registers it");
    const Function* pFunction = std::any_cast<Function>(&found);
    if (!pFunction || !*pFunction)
        screen_opener_detail::Fail(opener.pszName, "it was registered with another signature or none");
    return (*pFunction)(std::forward<Given>(args)...);
}

// True when an opener is registered under the name.
bool IsScreenOpenerRegistered(const char* pszName);
// The names of every registered opener, in ascending order.
std::vector<std::string> RegisteredScreenOpeners();

class ScreenOpenerRegistrar {
public:
    template <class R, class... Args>
    ScreenOpenerRegistrar(const ScreenOpener<R(Args...)>& opener, typename ScreenOpener<R(Args...)>::Function function)
    {
        screen_opener_detail::Add(opener.pszName, std::any(std::move(function)));
    }
};

// Another opener for a name while it lives (a test's), the one before it back afterwards.
class ScopedScreenOpener {
public:
    template <class R, class... Args>
    ScopedScreenOpener(const ScreenOpener<R(Args...)>& opener, typename ScreenOpener<R(Args...)>::Function function)
        : m_pszName(opener.pszName),
          m_previous(screen_opener_detail::Replace(opener.pszName, std::any(std::move(function))))
    {
    }
    ~ScopedScreenOpener() { screen_opener_detail::Replace(m_pszName, std::move(m_previous)); }
    ScopedScreenOpener(const ScopedScreenOpener&) = delete;
    ScopedScreenOpener& operator=(const ScopedScreenOpener&) = delete;

private:
    const char* m_pszName;
    std::any m_previous;
};
