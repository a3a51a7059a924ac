#include "platform/zero_ahead.h"

#include <algorithm>
#include <cstring>

CZeroAhead::CZeroAhead(BYTE* pBlock, std::size_t nStale) : m_pNext(pBlock), m_pEnd(pBlock + nStale)
{
}

void CZeroAhead::BeforeWrite(const BYTE* p, std::size_t n)
{
    // From the first stale byte on, those before p too: every byte below it has been zeroed
    // and may have been written since, so whatever order the writes come in, none is lost.
    const BYTE* pTo = std::min(p + n, static_cast<const BYTE*>(m_pEnd));
    if (pTo <= m_pNext)
        return;
    const auto nBytes = static_cast<std::size_t>(pTo - m_pNext);
    std::memset(m_pNext, 0, nBytes);
    m_pNext += nBytes;
}
