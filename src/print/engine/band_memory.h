#pragma once
// The blocks of a job's band buffers. Linux over-commits memory, so a block that the machine
// cannot back would only fail when first touched, as a killed process. The budget takes what
// the machine has available when a job's allocation starts (with the pages its engine kept
// from the last job) and refuses any block beyond it, so that a job too large fails at its
// start with its message.

#include "platform/win_types.h"

#include <cstddef>
#include <functional>

class CPageArena;

class CBandMemoryBudget {
public:
    // Blocks carved from the engine's kept pages; without them, from the heap.
    explicit CBandMemoryBudget(CPageArena* pPages = nullptr);
    // A zeroed block of nBytes, or nullptr when it is beyond the budget or cannot be had.
    BYTE* AllocZeroed(unsigned long long nBytes);

private:
    CPageArena* m_pPages;
    unsigned long long m_nLeft;
};

// A heap block of the budget without pages.
void FreeBandBlock(BYTE*& p);

// Bytes the machine has available now. Tests replace the probe (then kept pages do not
// count); an empty one restores it.
unsigned long long BandMemoryAvailable();
void SetBandMemoryProbe(std::function<unsigned long long()> probe);
