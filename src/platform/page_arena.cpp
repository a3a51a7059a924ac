#include "platform/page_arena.h"

#include "platform/page_alloc.h"
#include "platform/parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <sanitizer/asan_interface.h>
#include <sched.h>
#include <stop_token>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kAlign = 64;
constexpr std::size_t kChunkBytes = std::size_t{64} << 20;
constexpr std::size_t kZeroPiece = std::size_t{1} << 20;
constexpr std::size_t kWarmPiece = std::size_t{2} << 20;
constexpr std::size_t kSmallestPage = 4096;
#if defined(__SANITIZE_ADDRESS__)
// Poisoned bytes behind every block, so that an overrun into the next block is reported.
constexpr std::size_t kRedZone = 64;
#else
constexpr std::size_t kRedZone = 0;
#endif

struct WarmUpSettings {
    std::size_t nBackgroundBytes = kBackgroundWarmUpBytes;
    std::function<void()> beforeDone;
};

WarmUpSettings& Settings()
{
    static WarmUpSettings settings;
    return settings;
}

std::size_t RoundUp(std::size_t n, std::size_t unit)
{
    return (n + unit - 1) / unit * unit;
}

// Half the processors this process may run on, at most four: the job's own threads wait for
// the pages meanwhile, the rest of the console does not.
int WarmUpThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int nCpus = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(nCpus / 2, 1, 4);
}

// Zeroes a block in parallel: a wide job's buffer from kept pages is hundreds of megabytes.
void ZeroBlock(BYTE* pBlock, std::size_t nBytes)
{
    const std::size_t nPieces = (nBytes + kZeroPiece - 1) / kZeroPiece;
    if (nPieces <= 1) {
        std::memset(pBlock, 0, nBytes);
        return;
    }
    concurrency::parallel_for(std::size_t{0}, nPieces, [pBlock, nBytes](std::size_t i) {
        const std::size_t nOffset = i * kZeroPiece;
        std::memset(pBlock + nOffset, 0, std::min(kZeroPiece, nBytes - nOffset));
    });
}

} // namespace

// Worker threads that zero the reused blocks of their pieces and fault in every page of the
// others. The job writes its blocks only after Warm; a sender may read the touched pages
// meanwhile. The zeroing is finished even when the threads are asked to stop, so
// that every block is zero once they are gone. When no thread can start, the zeroing is
// done here and the pages are left to their first use.
class CPageArena::CWarmUp {
public:
    explicit CWarmUp(std::vector<Span> pieces) : m_pieces(std::move(pieces)), m_beforeDone(Settings().beforeDone)
    {
        const int nThreads = WarmUpThreads();
        try {
            m_threads.reserve(static_cast<std::size_t>(nThreads));
            for (int i = 0; i < nThreads; ++i) {
                // Counted first: the thread may be done before emplace_back returns.
                m_nRunning.fetch_add(1);
                m_threads.emplace_back([this](std::stop_token stop) { Run(stop); });
            }
        } catch (const std::exception&) {
            // No thread (or no memory for one) to be had: those that started do every piece.
            if (static_cast<int>(m_threads.size()) < m_nRunning.load())
                m_nRunning.fetch_sub(1);
        }
        if (m_threads.empty()) {
            std::stop_source zeroOnly;
            zeroOnly.request_stop();
            m_nRunning.fetch_add(1);
            Run(zeroOnly.get_token());
        }
    }
    // The threads are asked to stop and joined by their own destructors, before the pieces go.
    ~CWarmUp() = default;

    bool Done() const { return m_nRunning.load(std::memory_order_acquire) == 0; }

private:
    void Run(std::stop_token stop)
    {
        for (;;) {
            const std::size_t i = m_nNext.fetch_add(1, std::memory_order_relaxed);
            if (i >= m_pieces.size())
                break;
            // The pieces to zero come first.
            if (m_pieces[i].bZero)
                std::memset(m_pieces[i].p, 0, m_pieces[i].n);
            else if (stop.stop_requested())
                break;
            else
                Touch(m_pieces[i]);
        }
        if (m_beforeDone)
            m_beforeDone();
        m_nRunning.fetch_sub(1, std::memory_order_release);
    }

    // Blocks and the poisoned gaps between them alike. Each page takes a write fault, so that
    // it is committed, by adding 0 to one of its bytes: atomically, so that it changes nothing
    // the job may be writing to the same page. (Committing with madvise would hold the map lock
    // that mapping a thread stack on the user-interface thread waits for; a fault does not.)
    // A page in memory already is left alone: the job has written it before the warm-up (its
    // start data), and a sender may be reading it meanwhile.
    __attribute__((no_sanitize("address"))) static void Touch(Span piece)
    {
        const std::size_t nPage = PageSize();
        const std::size_t nPages = (piece.n + nPage - 1) / nPage;
        // A piece is at most kWarmPiece long, and no page is smaller than kSmallestPage.
        std::array<unsigned char, kWarmPiece / kSmallestPage> resident{};
        if (nPages > resident.size() || ::mincore(piece.p, piece.n, resident.data()) != 0)
            resident.fill(0);
        for (std::size_t i = 0; i < nPages; ++i)
            if (i >= resident.size() || !(resident[i] & 1))
                __atomic_fetch_add(piece.p + i * nPage, BYTE{0}, __ATOMIC_RELAXED);
    }

    const std::vector<Span> m_pieces;
    const std::function<void()> m_beforeDone;
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<int> m_nRunning{0};
    std::vector<std::jthread> m_threads;
};

// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the settings
void SetPageWarmUpForTests(std::size_t nBackgroundBytes, std::function<void()> beforeDone)
{
    Settings().nBackgroundBytes = nBackgroundBytes;
    Settings().beforeDone = std::move(beforeDone);
}

CPageArena::CPageArena(EZeroing zeroing, EPages pages) : m_zeroing(zeroing), m_pages(pages)
{
}

CPageArena::~CPageArena()
{
    Release();
}

bool CPageArena::MapChunk(std::size_t nAtLeast)
{
    const std::size_t nPage = PageSize();
    const std::size_t nNeed = RoundUp(nAtLeast, nPage);
    const unsigned long long nAvailable = AvailableMemoryBytes();
    if (nNeed < nAtLeast || nNeed > nAvailable)
        return false;
    // Room for more blocks of the job where the machine has it; Trim gives back what is left.
    const std::size_t nRoom
        = static_cast<std::size_t>(std::min<unsigned long long>(kChunkBytes, nAvailable)) / nPage * nPage;
    std::size_t nSize = std::max(nNeed, nRoom);
    void* p = ::mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A process whose address space is limited may have room for the block but not the chunk.
    if (p == MAP_FAILED && nSize > nNeed) {
        nSize = nNeed;
        p = ::mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    if (p == MAP_FAILED)
        return false;
    // Only advice: without huge pages the chunk works with small ones.
    if (m_pages == EPages::Huge)
        ::madvise(p, nSize, MADV_HUGEPAGE);
    ASAN_POISON_MEMORY_REGION(p, nSize);
    m_chunks.push_back({static_cast<BYTE*>(p), nSize, 0, 0, 0});
    return true;
}

BYTE* CPageArena::Take(std::size_t nBytes, std::size_t* pnStale)
{
    if (pnStale)
        *pnStale = 0;
    if (nBytes == 0 || nBytes > ~std::size_t{0} / 2)
        return nullptr;
    const std::size_t nStep = RoundUp(nBytes, kAlign) + kRedZone;
    std::size_t i = m_nCurrent;
    while (i < m_chunks.size() && m_chunks[i].nSize - m_chunks[i].nUsed < nStep)
        ++i;
    if (i == m_chunks.size() && !MapChunk(nStep))
        return nullptr;
    m_nCurrent = i;
    Chunk& c = m_chunks[i];
    BYTE* p = c.pBase + c.nUsed;
    // Only the part that an earlier job used is not zero already; without red zones the
    // block's whole step, so that the next block's bytes join it.
    const std::size_t nReused = c.nDirty > c.nUsed ? std::min(kRedZone ? nBytes : nStep, c.nDirty - c.nUsed) : 0;
    c.nUsed += nStep;
    ASAN_UNPOISON_MEMORY_REGION(p, nBytes);
    if (m_zeroing == EZeroing::ByWriter) {
        if (pnStale)
            *pnStale = std::min(nReused, nBytes);
    } else if (nReused && m_zeroing == EZeroing::InTake) {
        ZeroBlock(p, nReused);
    } else if (nReused && !m_toZero.empty() && m_toZero.back().p + m_toZero.back().n == p) {
        m_toZero.back().n += nReused;
    } else if (nReused) {
        m_toZero.push_back({p, nReused, true});
    }
    return p;
}

void CPageArena::Reset()
{
    StopWarmUp();
    // Their bytes count as the last job's again.
    m_toZero.clear();
    for (Chunk& c : m_chunks) {
        ASAN_POISON_MEMORY_REGION(c.pBase, c.nUsed);
        c.nDirty = std::max(c.nDirty, c.nUsed);
        c.nTouched = std::max(c.nTouched, c.nUsed);
        c.nUsed = 0;
    }
    m_nCurrent = 0;
}

void CPageArena::Trim()
{
    StopWarmUp();
    const std::size_t nPage = PageSize();
    std::vector<Chunk> kept;
    for (Chunk& c : m_chunks) {
        const std::size_t nKeep = RoundUp(c.nUsed, nPage);
        if (nKeep < c.nSize) {
            // The next mapping at these addresses is not ours.
            ASAN_UNPOISON_MEMORY_REGION(c.pBase + nKeep, c.nSize - nKeep);
            ::munmap(c.pBase + nKeep, c.nSize - nKeep);
        }
        if (nKeep == 0)
            continue;
        c.nSize = nKeep;
        c.nDirty = std::min(c.nDirty, nKeep);
        c.nTouched = std::min(c.nTouched, nKeep);
        kept.push_back(c);
    }
    m_chunks = std::move(kept);
    m_nCurrent = m_chunks.empty() ? 0 : m_chunks.size() - 1;
}

void CPageArena::Release()
{
    StopWarmUp();
    for (const Chunk& c : m_chunks) {
        ASAN_UNPOISON_MEMORY_REGION(c.pBase, c.nSize);
        ::munmap(c.pBase, c.nSize);
    }
    m_chunks.clear();
    m_toZero.clear();
    m_nCurrent = 0;
}

std::size_t CPageArena::KeptBytes() const
{
    std::size_t n = 0;
    for (const Chunk& c : m_chunks)
        n += c.nSize - c.nUsed;
    return n;
}

void CPageArena::WarmUp()
{
    StopWarmUp();
    const std::size_t nPage = PageSize();
    std::vector<Span> pieces;
    std::size_t nBytes = 0;
    for (const Span& span : m_toZero) {
        for (std::size_t o = 0; o < span.n; o += kWarmPiece)
            pieces.push_back({span.p + o, std::min(kWarmPiece, span.n - o), true});
        nBytes += span.n;
    }
    for (Chunk& c : m_chunks) {
        // The page that holds the last byte in use is in memory and may be zeroed meanwhile.
        const std::size_t nFrom = RoundUp(c.nTouched, nPage);
        const std::size_t nTo = std::min(RoundUp(c.nUsed, nPage), c.nSize);
        c.nTouched = std::max(c.nTouched, c.nUsed);
        for (std::size_t o = nFrom; o < nTo; o += kWarmPiece)
            pieces.push_back({c.pBase + o, std::min(kWarmPiece, nTo - o), false});
        nBytes += nTo > nFrom ? nTo - nFrom : 0;
    }
    if (nBytes >= Settings().nBackgroundBytes && !pieces.empty())
        m_pWarmUp = std::make_unique<CWarmUp>(std::move(pieces));
    else
        ZeroRest();
    m_toZero.clear();
}

void CPageArena::ZeroRest()
{
    for (const Span& span : m_toZero)
        ZeroBlock(span.p, span.n);
    m_toZero.clear();
}

bool CPageArena::Warm() const
{
    return m_toZero.empty() && (!m_pWarmUp || m_pWarmUp->Done());
}

void CPageArena::StopWarmUp()
{
    m_pWarmUp.reset();
}
