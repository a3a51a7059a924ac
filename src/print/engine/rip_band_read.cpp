#include "print/engine/rip_band_read.h"

#include "print/engine/device_line_reader.h"
#include "print/engine/streamed_row_copy.h"

#include "platform/parallel.h"

#include <algorithm>
#include <array>
#include <new>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

// A band of a wide job is a few hundred megabytes; the window takes a part of it at a time,
// in pieces that are read at the same time.
constexpr long long kDefaultWindowBytes = 16LL << 20;
constexpr int kPieces = 16;

long long& WindowBytesSetting()
{
    static long long nBytes = kDefaultWindowBytes;
    return nBytes;
}
// Fewer bytes than this are copied on the calling thread.
constexpr std::size_t kSerialCopyBytes = 256 * 1024;

// Reads up to n bytes at llAt; fewer at the end of the file or at a read error.
std::size_t ReadAt(int fd, BYTE* pTo, std::size_t n, long long llAt)
{
    std::size_t nDone = 0;
    while (nDone < n) {
        const ssize_t r = ::pread(fd, pTo + nDone, n - nDone, static_cast<off_t>(llAt + static_cast<long long>(nDone)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        nDone += static_cast<std::size_t>(r);
    }
    return nDone;
}

} // namespace

void SetBandReadWindowBytes(long long nBytes)
{
    WindowBytesSetting() = nBytes > 0 ? nBytes : kDefaultWindowBytes;
}

CRipBandRead::CRipBandRead() = default;
CRipBandRead::~CRipBandRead() = default;

void CRipBandRead::Begin(int fd, long long llPos, bool bBackward, long long llLineBytes)
{
    if (fd != m_fd)
        Forget();
    m_fd = fd;
    m_llPos = llPos;
    m_bBackward = bBackward;
    m_llLineBytes = std::max(llLineBytes, 0LL);
    m_bActive = true;
}

long long CRipBandRead::End()
{
    CompleteRows();
    WriteAllKept();
    m_bActive = false;
    return m_llPos;
}

void CRipBandRead::Forget()
{
    End();
    m_fd = -1;
    m_llBase = 0;
    m_nValid = 0;
    m_llEnd = -1;
}

int CRipBandRead::GetSlow()
{
    if (Available(m_llPos, 1) == 0)
        return EOF;
    return m_pWindow[m_llPos++ - m_llBase];
}

std::size_t CRipBandRead::Available(long long llPos, std::size_t n)
{
    if (llPos < 0 || (m_llEnd >= 0 && llPos >= m_llEnd))
        return 0;
    const long long nWant = static_cast<long long>(n);
    long long i = llPos - m_llBase;
    const bool bInside = i >= 0 && i <= m_nValid;
    if (bInside && (i + nWant <= m_nValid || m_llEnd == m_llBase + m_nValid))
        return static_cast<std::size_t>(std::min(nWant, m_nValid - i));
    Load(llPos, n);
    i = llPos - m_llBase;
    return static_cast<std::size_t>(std::clamp(m_nValid - i, 0LL, nWant));
}

void CRipBandRead::TakeWindow()
{
    if (m_pWindow && m_nCapacity == WindowBytesSetting())
        return;
    // The copies point into the window: they are done before it changes.
    CompleteRows();
    WriteAllKept();
    m_llBase = 0;
    m_nValid = 0;
    m_windowPages.Reset();
    m_nCapacity = WindowBytesSetting();
    m_pWindow = m_windowPages.Take(static_cast<std::size_t>(m_nCapacity));
    if (!m_pWindow) {
        m_nCapacity = 0;
        throw std::bad_alloc();
    }
    m_windowPages.Trim();
}

void CRipBandRead::WarmUpWindow()
{
    TakeWindow();
    m_windowPages.WarmUp();
}

void CRipBandRead::Load(long long llPos, std::size_t n)
{
    // The copies point into the window: they are done before it changes.
    CompleteRows();
    WriteAllKept();
    TakeWindow();
    long long llBase = llPos;
    if (m_bBackward) {
        // The lines before this one come next: the window ends after the line that starts here.
        const long long llNeed = std::max(static_cast<long long>(n), m_llLineBytes);
        llBase = std::clamp(llPos + llNeed - m_nCapacity, 0LL, llPos);
    }
    const long long nPiece = (m_nCapacity + kPieces - 1) / kPieces;
    std::array<std::size_t, kPieces> got{};
    std::array<std::size_t, kPieces> want{};
    BYTE* const pWindow = m_pWindow;
    const int fd = m_fd;
    concurrency::parallel_for(0, kPieces, [&](int p) {
        const long long llOffset = std::min(static_cast<long long>(p) * nPiece, m_nCapacity);
        want[static_cast<std::size_t>(p)] = static_cast<std::size_t>(std::min(nPiece, m_nCapacity - llOffset));
        got[static_cast<std::size_t>(p)]
            = ReadAt(fd, pWindow + llOffset, want[static_cast<std::size_t>(p)], llBase + llOffset);
    });
    // The window holds the file up to the first piece that came back short.
    long long nValid = 0;
    for (int p = 0; p < kPieces; ++p) {
        nValid += static_cast<long long>(got[static_cast<std::size_t>(p)]);
        if (got[static_cast<std::size_t>(p)] < want[static_cast<std::size_t>(p)]) {
            m_llEnd = llBase + nValid;
            break;
        }
    }
    m_llBase = llBase;
    m_nValid = nValid;
}

std::size_t CRipBandRead::ReadDirect(BYTE* pTo, std::size_t n)
{
    const std::size_t nGot = ReadAt(m_fd, pTo, n, m_llPos);
    m_llPos += static_cast<long long>(nGot);
    return nGot;
}

std::size_t CRipBandRead::Data(int nBuffer, BYTE* pData, std::size_t n, BYTE* pKept)
{
    if (n == 0)
        return 0;
    if (n > static_cast<std::size_t>(WindowBytesSetting())) {
        // Larger than any row buffer of a band engine; read where it belongs.
        CompleteRows();
        WriteKept(nBuffer);
        const std::size_t nGot = ReadDirect(pData, n);
        if (pKept)
            rtl::KeepAndShift(pData, n, nGot, pKept);
        return nGot;
    }
    const std::size_t nGot = Available(m_llPos, n);
    const BYTE* pFrom = nGot ? m_pWindow + (m_llPos - m_llBase) : nullptr;
    m_llPos += static_cast<long long>(nGot);
    if (!pKept) {
        if (nGot)
            m_copies[nBuffer].push_back({pData, pFrom, nGot, false});
        return nGot;
    }
    if (nGot < n) {
        // The row keeps old bytes after the ones got, and the kept line takes them too.
        WriteKept(nBuffer);
        if (nGot)
            std::memcpy(pData, pFrom, nGot);
        rtl::KeepAndShift(pData, n, nGot, pKept);
        return nGot;
    }
    KeptLine& kept = m_kept[nBuffer];
    // A shorter line leaves the end of the last one in the kept buffer.
    if (kept.pKept != pKept || n < kept.nBytes)
        WriteKept(nBuffer);
    kept = {pKept, pFrom, n};
    m_copies[nBuffer].push_back({pData, pFrom, n, true});
    return n;
}

void CRipBandRead::CopyKept(int nBuffer, BYTE* pKept, BYTE* pTo, std::size_t nBytes)
{
    const KeptLine& kept = m_kept[nBuffer];
    if (nBytes && kept.pKept == pKept && kept.nBytes >= nBytes) {
        m_copies[nBuffer].push_back({pTo, kept.pFrom, nBytes, false});
        return;
    }
    WriteKept(nBuffer);
    if (nBytes)
        std::memcpy(pTo, pKept, nBytes);
}

void CRipBandRead::WriteKept(int nBuffer)
{
    KeptLine& kept = m_kept[nBuffer];
    if (kept.pKept && kept.nBytes)
        std::memcpy(kept.pKept, kept.pFrom, kept.nBytes);
    kept = {};
}

void CRipBandRead::WriteAllKept()
{
    for (int b = 0; b < kHeadCount; ++b)
        WriteKept(b);
}

void CRipBandRead::CompleteRows()
{
    std::size_t nTotal = 0;
    for (const auto& copies : m_copies)
        for (const RowCopy& c : copies)
            nTotal += c.nBytes;
    const auto run = [this](int h) {
        for (const RowCopy& c : m_copies[h])
            CopyBandRow(c.pTo, c.pFrom, c.nBytes, c.bShift);
        EndStreamedCopies();
        m_copies[h].clear();
    };
    if (nTotal < kSerialCopyBytes) {
        for (int h = 0; h < kHeadCount; ++h)
            run(h);
        return;
    }
    concurrency::parallel_for(0, kHeadCount, run);
}
