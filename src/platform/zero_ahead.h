#pragma once
// A block whose first bytes may still hold an earlier job's, as a page arena that leaves the
// zeroing to the writer hands it out: each part is zeroed just before it is first written, so
// that what is written over it lands on zeros as in a block zeroed whole, without the time of
// zeroing the whole block at once (the staging buffers of a wide job are hundreds of megabytes).

#include "platform/win_types.h"

#include <cstddef>

class CZeroAhead {
public:
    // No block: nothing to zero.
    CZeroAhead() = default;
    CZeroAhead(BYTE* pBlock, std::size_t nStale);

    // The bytes from p on, n of them, of the block are about to be written: the stale bytes
    // before their end are zeroed first.
    void BeforeWrite(const BYTE* p, std::size_t n);

private:
    BYTE* m_pNext = nullptr; // the first stale byte
    BYTE* m_pEnd = nullptr;  // past the last
};
