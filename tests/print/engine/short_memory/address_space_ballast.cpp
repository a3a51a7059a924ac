#include "address_space_ballast.h"

#include <sys/mman.h>
#include <sys/resource.h>

namespace {

constexpr std::size_t kLargestPiece = std::size_t{1} << 30;
constexpr std::size_t kSmallestPiece = std::size_t{64} << 10;

void* MapNothing(std::size_t n)
{
    void* p = ::mmap(nullptr, n, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace

CAddressSpaceBallast::CAddressSpaceBallast(std::size_t nLeaveBytes)
{
    // Room for the list itself first: it must not be what runs short.
    m_pieces.reserve(4096);
    // The room to leave is held while the rest is taken, so that it stays in one piece.
    void* pLeft = nLeaveBytes ? MapNothing(nLeaveBytes) : nullptr;
    for (std::size_t n = kLargestPiece; n >= kSmallestPiece;) {
        void* p = m_pieces.size() < m_pieces.capacity() ? MapNothing(n) : nullptr;
        if (p)
            m_pieces.push_back({p, n});
        else
            n /= 2;
    }
    if (pLeft)
        ::munmap(pLeft, nLeaveBytes);
}

void CAddressSpaceBallast::Release()
{
    for (const Piece& piece : m_pieces)
        ::munmap(piece.p, piece.n);
    m_pieces.clear();
}

std::size_t CAddressSpaceBallast::TakenBytes() const
{
    std::size_t n = 0;
    for (const Piece& piece : m_pieces)
        n += piece.n;
    return n;
}

std::size_t AddressSpaceLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}
