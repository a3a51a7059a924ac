#pragma once
// Page mappings for a job's large buffers, kept from one job to the next. On a virtual machine
// the first access to a page of a fresh mapping costs far more than writing it (about 2 ms per
// MB here, against 0.1 ms for a page already in use), so a job's blocks are carved from pages
// that an earlier job has used, zeroed again, and the pages a job has to map anew are touched
// by worker threads (WarmUp) before the job uses them.

#include "platform/win_types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Fresh bytes from which WarmUp hands the pages to workers: fewer cost the job's first use
// only a few milliseconds.
constexpr std::size_t kBackgroundWarmUpBytes = std::size_t{16} << 20;

// When a reused block is zeroed: in Take, by WarmUp's workers for an arena whose blocks are
// first written after Warm (a job's engine buffers: zeroing a gigabyte would hold the tick that
// starts the job), or by its writer just before it writes each part (buffers that are written
// from their start on and used before Warm, such as the staging buffers; see CZeroAhead).
enum class EZeroing { InTake, InWarmUp, ByWriter };

// The pages of an arena whose blocks are walked across many pages at a time (a band's rows, a
// packed band's lines): the kernel's 2 MB pages where it has them, so that such a walk does not
// miss the address cache at nearly every step (on a virtual machine, a two-level page walk).
enum class EPages { Small, Huge };

class CPageArena {
public:
    explicit CPageArena(EZeroing zeroing = EZeroing::InTake, EPages pages = EPages::Small);
    CPageArena(const CPageArena&) = delete;
    CPageArena& operator=(const CPageArena&) = delete;
    ~CPageArena();

    // A zeroed block of nBytes at a 64-byte boundary, from kept pages or a new mapping; nullptr
    // for 0 bytes, or when new pages would be needed beyond what the machine has available.
    // With EZeroing::InWarmUp a block from kept pages is zero only once Warm, after WarmUp; with
    // EZeroing::ByWriter its first *pnStale bytes may still hold an earlier job's bytes (0 for
    // the other arenas).
    BYTE* Take(std::size_t nBytes, std::size_t* pnStale = nullptr);
    // Every block is given back at once and its bytes zeroed for the next job; the pages stay.
    void Reset();
    // Unmaps the pages that the blocks taken since the last Reset do not use.
    void Trim();
    // Unmaps every page.
    void Release();
    // Mapped bytes that no block uses.
    std::size_t KeptBytes() const;

    // Zeroes the reused blocks taken since the last WarmUp and touches the pages of those taken
    // from new mappings: on worker threads when there are many of them, else the zeroing here
    // and the touching not at all (their first use does it).
    void WarmUp();
    // Every block is zero and no worker is touching pages any more. The blocks may be read
    // meanwhile, written only later (with EZeroing::InWarmUp, neither).
    bool Warm() const;
    // Zeroes here the reused blocks that no WarmUp has been asked to, for a caller that writes
    // its blocks without warming them first; nothing when WarmUp came after the last Take.
    void ZeroRest();

private:
    struct Chunk {
        BYTE* pBase;
        std::size_t nSize;
        std::size_t nUsed;    // the blocks taken since the last Reset lie below
        std::size_t nDirty;   // an earlier job's bytes lie below, above nUsed; every byte above both is zero
        std::size_t nTouched; // pages below have been in use or warmed
    };
    class CWarmUp;

    bool MapChunk(std::size_t nAtLeast);
    void StopWarmUp();

    struct Span {
        BYTE* p;
        std::size_t n;
        bool bZero; // else only touched
    };

    const EZeroing m_zeroing;
    const EPages m_pages;
    std::vector<Chunk> m_chunks;
    std::size_t m_nCurrent = 0;
    // Reused blocks that WarmUp has yet to zero, adjacent ones joined.
    std::vector<Span> m_toZero;
    std::unique_ptr<CWarmUp> m_pWarmUp;
};

// Tests: the fresh bytes from which WarmUp touches pages on workers, and a call every worker
// makes once its pages are touched, before the arena counts it as done.
void SetPageWarmUpForTests(std::size_t nBackgroundBytes = kBackgroundWarmUpBytes,
                           std::function<void()> beforeDone = {});
