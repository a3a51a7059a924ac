// Band engine B: the object and the release of its buffers.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/file_data_buffers.h"

#include <algorithm>
#include <cstring>

// Sets the engine up without buffers and takes them down again. Until a job starts, m_pJob points
// at NoPrintJobSettings, so the accessors that read the job have an object to read. Buffers()
// gathers the members and the global g_pFileDatBuf_C1B into one bundle, through which FreeBuffers
// releases them; the pages themselves go back only through ReleasePages.
CBandEngineC1B::CBandEngineC1B()
    : m_nLineBytes(0), m_nHalfLineBytes(0), m_nDpiX(0), m_nDpiY(0), m_nWidthDots(0), m_nTotalLines(0), m_nFileLines(0),
      m_pLineTmp(nullptr), m_nBandRow(0), m_nLineCount(0), m_nFixedLineCount(0), m_nFlushBands(0), m_bInputEnd(0),
      m_nozzleNo{}, m_colorString{}, m_nBandCycle(0), m_pSwapTmp{}, m_arrPos{}, m_remainNo{}, m_maxPassTbl{},
      m_nMaxPass(0), m_arrInc{}, m_nBandTotal(0), m_nHalfRowBytes(0), m_nBandWidth(0), m_nHalfBandWidth(0),
      m_nCopyWidth(0), m_nHalfCopyWidth(0), m_nLeadBands(0), m_bExtraBand(0), m_bExtraBand2(0), m_nMarginDots(0),
      m_nStartDots(0), m_pLineDataBuf{}, m_pLineDataStr{}, m_pNotArrBuf{}, m_pPackOut{}, m_pArrOutBuf{}, m_nRowBytes(0),
      m_bOneWay(1), m_nResIndex(0), m_bReverseDir(0), m_nBandCount(0), m_nBandPhase(0), m_nCopiesRead(0),
      m_nDoubleStrike(0), m_pJob(&NoPrintJobSettings()), m_nBandBufBytes(0)
{
    // The 16 letters and the terminator take 17 of the 24 bytes; a head's number indexes its
    // letter.
    std::strcpy(m_colorString, "ABCDEFGHIJKLMNOP");
    for (BYTE*& p : g_pFileDatBuf_C1B)
        p = nullptr;
}

CBandEngineC1B::~CBandEngineC1B()
{
    FreeBuffers();
}

// The staging buffers are engine A's: they stay.
void CBandEngineC1B::FreeBuffers()
{
    FreeEngineBuffers(Buffers());
    m_nBandBufBytes = 0;
}

void CBandEngineC1B::ReleasePages()
{
    m_pages.Release();
}

EngineBuffers CBandEngineC1B::Buffers()
{
    return {m_pages,    m_pLineDataBuf, m_pLineDataStr, g_pFileDatBuf_C1B,
            m_pLineTmp, m_pNotArrBuf,   m_pPackOut,     m_pArrOutBuf};
}

int CBandEngineC1B::HeadCount() const
{
    // The clamp keeps the count within the arrays of kHeadCount entries; a negative setting gives
    // 0 heads.
    return std::clamp(m_pJob->nHeadNum, 0, kHeadCount);
}
