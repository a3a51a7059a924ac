#pragma once
// How a job-file reader reads the lines of one band for a line feeder. The file's bytes come
// through a window that large reads fill, several at once; the commands are parsed from it on
// the calling thread in file order, exactly as from the stream; each plane's data bytes are
// only located there, and copied into the rows later, one task per head, when the band is
// complete, before the window moves, before a message and at the end. Each head's task writes
// that head's rows only.
//
// The length words, the kept line of interleave 1, the results and the messages are those of
// the stream reader and come at the same moments; the data bytes land before anything reads
// them. A short plane (the file ends inside it) is read at once, as the stream reader does.

#include "platform/page_arena.h"
#include "platform/win_types.h"
#include "print/pack/head_line.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

// The window's size; tests make it small to move it inside a band. 0 restores the default.
void SetBandReadWindowBytes(long long nBytes);

class CRipBandRead {
public:
    CRipBandRead();
    ~CRipBandRead();
    CRipBandRead(const CRipBandRead&) = delete;
    CRipBandRead& operator=(const CRipBandRead&) = delete;

    // Reading starts at llPos of the file fd; the window is kept when it holds that position.
    // bBackward: the lines are read from the last to the first, llLineBytes each.
    void Begin(int fd, long long llPos, bool bBackward, long long llLineBytes);
    // Every row copied and every kept line written; the reader's position in the file.
    long long End();
    bool Active() const { return m_bActive; }
    // The window no longer stands for the file (it was opened again or closed).
    void Forget();

    // ---- the input of rtl::ReadDeviceLineFrom ----
    int Get()
    {
        const long long i = m_llPos - m_llBase;
        if (i >= 0 && i < m_nValid) {
            ++m_llPos;
            return m_pWindow[i];
        }
        return GetSlow();
    }
    std::size_t Data(int nBuffer, BYTE* pData, std::size_t n, BYTE* pKept);
    void BeforeMessage() { CompleteRows(); }

    long long Tell() const { return m_llPos; }
    void Seek(long long llPos) { m_llPos = llPos; }

    // nBytes of the kept line pKept of buffer nBuffer into pTo.
    void CopyKept(int nBuffer, BYTE* pKept, BYTE* pTo, std::size_t nBytes);

    // Every row located so far gets its bytes, one task per head.
    void CompleteRows();

    // The window's pages are had before a job's first band and touched on workers, so that
    // the band does not meet them for the first time; they stay for the next job.
    void WarmUpWindow();
    bool WindowWarm() const { return m_windowPages.Warm(); }

private:
    struct RowCopy {
        BYTE* pTo;
        const BYTE* pFrom;
        std::size_t nBytes;
        bool bShift; // interleave 1: each byte one pixel right
    };
    // The kept line of a buffer as it stands in the window, until it is written to pKept.
    struct KeptLine {
        BYTE* pKept = nullptr;
        const BYTE* pFrom = nullptr;
        std::size_t nBytes = 0;
    };

    int GetSlow();
    // Bytes of [llPos, llPos + n) the file has, from the window; loads it when it must.
    std::size_t Available(long long llPos, std::size_t n);
    void Load(long long llPos, std::size_t n);
    void WriteKept(int nBuffer);
    void WriteAllKept();
    std::size_t ReadDirect(BYTE* pTo, std::size_t n);
    // A window of the set size; what it held is gone when it changes.
    void TakeWindow();

    int m_fd = -1;
    bool m_bActive = false;
    bool m_bBackward = false;
    long long m_llLineBytes = 0;
    CPageArena m_windowPages{EZeroing::InTake, EPages::Huge};
    BYTE* m_pWindow = nullptr;
    long long m_nCapacity = 0;
    long long m_llBase = 0; // file offset of the window's first byte
    long long m_nValid = 0; // bytes of the file in the window
    long long m_llEnd = -1; // where the file was found to end, or -1
    long long m_llPos = 0;
    std::vector<RowCopy> m_copies[kHeadCount];
    KeptLine m_kept[kHeadCount];
};
