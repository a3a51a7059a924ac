#pragma once
// The address space that the process's limit (prlimit --as) leaves, taken by mappings that
// nothing can touch and that commit no memory, but for a few bytes: what the program then
// allocates or starts (a thread's stack) finds no room, as on a machine whose memory has run
// short, until the ballast is given back.

#include <cstddef>
#include <vector>

class CAddressSpaceBallast {
public:
    // Takes all the room left under the limit but nLeaveBytes in one piece (and holes
    // smaller than 64 KiB).
    explicit CAddressSpaceBallast(std::size_t nLeaveBytes);
    ~CAddressSpaceBallast() { Release(); }
    CAddressSpaceBallast(const CAddressSpaceBallast&) = delete;
    CAddressSpaceBallast& operator=(const CAddressSpaceBallast&) = delete;

    void Release();
    std::size_t TakenBytes() const;

private:
    struct Piece {
        void* p;
        std::size_t n;
    };
    std::vector<Piece> m_pieces;
};

// The process's address-space limit in bytes; 0 when it has none.
std::size_t AddressSpaceLimit();
