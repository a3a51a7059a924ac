#pragma once
// Hand-overs between threads that pass through code ThreadSanitizer cannot see into (Qt's
// event queues, the libraries it was not built for): the handing thread releases on an
// address, the taking thread acquires on the same one, so that what the first wrote before
// is seen as written before what the second does after. Nothing outside that build.

#ifdef HELMO_TSAN
#include <sanitizer/tsan_interface.h>

extern "C" void AnnotateIgnoreWritesBegin(const char* pszFile, int nLine);
extern "C" void AnnotateIgnoreWritesEnd(const char* pszFile, int nLine);
#endif

namespace tsan {

#ifdef HELMO_TSAN
inline void Release(const void* pToken)
{
    __tsan_release(const_cast<void*>(pToken));
}
inline void Acquire(const void* pToken)
{
    __tsan_acquire(const_cast<void*>(pToken));
}

// While it lives, what this thread reads and writes is not recorded (locks still are): for
// a library's own records that the library hands over itself, built by its inline code here.
class CUnrecorded {
public:
    CUnrecorded() { AnnotateIgnoreWritesBegin(__FILE__, __LINE__); }
    ~CUnrecorded() { AnnotateIgnoreWritesEnd(__FILE__, __LINE__); }
    CUnrecorded(const CUnrecorded&) = delete;
    CUnrecorded& operator=(const CUnrecorded&) = delete;
};
#else
// clang-format off
inline void Release(const void*) {}
inline void Acquire(const void*) {}
// clang-format on

class CUnrecorded {
public:
    CUnrecorded() = default;
    // Not trivial, so that a guard of it counts as used.
    ~CUnrecorded() {} // NOLINT(modernize-use-equals-default)
    CUnrecorded(const CUnrecorded&) = delete;
    CUnrecorded& operator=(const CUnrecorded&) = delete;
};
#endif

} // namespace tsan
