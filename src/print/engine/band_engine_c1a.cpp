// Band engine A: the object and the release of its buffers.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/file_data_buffers.h"
#include "print/engine/print_output.h"

#include <algorithm>
#include <cstring>

// Sets up band engine A in an idle state and releases what its jobs allocated. Until a job starts,
// m_pJob points at the empty settings, so Job() and HeadCount() have something to read. The
// destructor goes through FreeBuffers, which hands the buffer tables gathered by Buffers() to the
// shared release code.
CBandEngineC1A::CBandEngineC1A()
    : m_nLineLen(0), m_nHalfLineLen(0), m_nDpiX(0), m_nDpiY(0), m_nImageWidth(0), m_nImageHeight(0),
      m_pLineTmp(nullptr), m_nBandRow(0), m_nLineNo(0), m_nLengthCount(0), m_nFlushBands(0), m_bDataEnd(0),
      m_szHeadLetters{}, m_szHexDigits{}, m_nPassPhase(0), m_pSpareRow{}, m_nPassCount(0), m_nTotalBands(0),
      m_nBandsDone(0), m_nProgressPercent(0), m_nBandLines(0), m_nHalfBandLines(0), m_nCopyLines(0),
      m_nHalfCopyLines(0), m_bRepeatPassPending(0), m_bSecondPassPending(0), m_nMarginDots(0), m_nStartDots(0),
      m_pLineDataBuf{}, m_pLineDataStr{}, m_pNotArrBuf{}, m_pNotArrPos{}, m_pArrOutBuf{}, m_nRowBytes(0), m_bUniDir(1),
      m_nResIndex(0), m_bReversePass(0), m_nCopiesRead(0), m_nDoubleStrike(0), m_pJob(&NoPrintJobSettings()),
      m_nBandBufBytes(0), m_arrangementDue{}
{
    std::strcpy(m_szHeadLetters, "ABCDEFGHIJKLMNOP");
    // Sixteen digits and the terminator fill the 17 bytes exactly.
    std::strcpy(m_szHexDigits, "0123456789abcdef");
    for (BYTE*& p : g_pFileDatBuf_C1A)
        p = nullptr;
}

CBandEngineC1A::~CBandEngineC1A()
{
    FreeBuffers();
}

void CBandEngineC1A::FreeBuffers()
{
    // A due arrangement would still read the band buffers, so it is dropped before they go.
    m_arrangementDue = {};
    FreeEngineBuffers(Buffers());
    m_nBandBufBytes = 0;
    g_printOutput.FreeDataBuffers();
}

void CBandEngineC1A::ReleasePages()
{
    m_pages.Release();
    g_printOutput.ReleaseDataPages();
}

EngineBuffers CBandEngineC1A::Buffers()
{
    return {m_pages,    m_pLineDataBuf, m_pLineDataStr, g_pFileDatBuf_C1A,
            m_pLineTmp, m_pNotArrBuf,   m_pNotArrPos,   m_pArrOutBuf};
}

int CBandEngineC1A::HeadCount() const
{
    // Keeps the count usable as a bound for the per-head tables: -1 becomes 0, and anything above
    // kHeadCount becomes kHeadCount.
    return std::clamp(m_pJob->nHeadNum, 0, kHeadCount);
}
