#include "pack_band.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>

namespace {

// A row block: 4 bytes of padding and the length word share one 8-byte granule, so the
// length word can be poisoned on its own; the data bytes follow and end the block.
constexpr std::size_t kRowPadding = 4;
constexpr std::size_t kLead = 68;
constexpr std::size_t kLeadPoisoned = 64;
constexpr std::size_t kTrail = 64;
constexpr BYTE kGuardByte = 0xA5;

} // namespace

PackBand::PackBand(const std::vector<int>& heads, int nFirstRow, int nLastRow, DWORD nByteCount)
    : m_table(std::make_unique<TableBlock>()), m_nDataBytes(nByteCount)
{
    for (int h : heads) {
        for (int r = nFirstRow; r <= nLastRow; ++r) {
            auto block = std::make_unique<BYTE[]>(kRowPadding + 4 + m_nDataBytes);
            RasterRow* pRow = block.get() + kRowPadding;
            // A length that is not the byte count: the packers must not go by it.
            SetRasterRowLength(pRow, nByteCount / 2 + 1);
            ASAN_POISON_MEMORY_REGION(block.get(), kRowPadding + 4);
            m_table->table[h][r][0] = pRow;
            m_blocks.push_back(std::move(block));
        }
    }
    ASAN_POISON_MEMORY_REGION(m_table.get(), sizeof(LineTable));
    for (int h : heads)
        for (int r = nFirstRow; r <= nLastRow; ++r)
            ASAN_UNPOISON_MEMORY_REGION(&m_table->table[h][r][0], sizeof(RasterRow*));
}

PackBand::~PackBand()
{
    ASAN_UNPOISON_MEMORY_REGION(m_table.get(), sizeof(LineTable));
    for (auto& block : m_blocks)
        ASAN_UNPOISON_MEMORY_REGION(block.get(), kRowPadding + 4);
}

BYTE& PackBand::At(int nHead, int nRow, DWORD nPos)
{
    return m_table->table[nHead][nRow][0][nPos];
}

void PackBand::FillRandom(std::uint32_t nSeed)
{
    // xorshift64: cheap enough for bands of tens of megabytes in debug builds.
    std::uint64_t state = 0x9E3779B97F4A7C15ull ^ nSeed;
    for (auto& block : m_blocks) {
        BYTE* pData = block.get() + kRowPadding + 4;
        for (std::size_t i = 0; i < m_nDataBytes; i += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::memcpy(pData + i, &state, std::min<std::size_t>(8, m_nDataBytes - i));
        }
    }
}

GuardedLines::GuardedLines(std::size_t nLines, BYTE byFill)
    : m_buffer(kLead + nLines * kHeadLineBytes + kTrail, kGuardByte), m_nLineBytes(nLines * kHeadLineBytes)
{
    std::fill_n(Bytes(), m_nLineBytes, byFill);
    ASAN_POISON_MEMORY_REGION(m_buffer.data(), kLeadPoisoned);
    ASAN_POISON_MEMORY_REGION(Bytes() + m_nLineBytes, kTrail);
}

GuardedLines::~GuardedLines()
{
    ASAN_UNPOISON_MEMORY_REGION(m_buffer.data(), m_buffer.size());
}

DWORD* GuardedLines::Lines()
{
    return reinterpret_cast<DWORD*>(Bytes());
}

BYTE* GuardedLines::Bytes()
{
    return m_buffer.data() + kLead;
}

bool GuardedLines::GuardsIntact()
{
    ASAN_UNPOISON_MEMORY_REGION(m_buffer.data(), m_buffer.size());
    const auto isGuard = [](BYTE b) { return b == kGuardByte; };
    return std::all_of(m_buffer.begin(), m_buffer.begin() + kLead, isGuard)
           && std::all_of(m_buffer.end() - kTrail, m_buffer.end(), isGuard);
}
