#include "print/engine/print_output.h"

#include "platform/message_box.h"
#include "platform/pci_dio14.h"

#include <algorithm>
#include <cstring>

DWORD CommandRecordLength(const CommandRecord* pRecord)
{
    DWORD n;
    std::memcpy(&n, pRecord, 4);
    return n;
}

void SetCommandRecordLength(CommandRecord* pRecord, DWORD n)
{
    std::memcpy(pRecord, &n, 4);
}

CPrintOutput::CPrintOutput()
    : m_wDataBits(32), m_bDeviceOpen(0), m_upPciDataBuf1(nullptr), m_upPciDataBuf2(nullptr), m_nPciDataLen(0),
      m_upPciDataWrite(nullptr), m_upPciDataCur(nullptr), m_nLastSendLen(0), m_upLastSendBuf(nullptr),
      m_bPciDataBuf1Free(1), m_bPciDataBuf2Free(1), m_bPciDataFull(0), m_bStepDone(0), m_nState(0), m_nNextState(0),
      m_bNextAllowed(1), m_bResendRequest(0), m_upDirectSend(nullptr), m_nDirectRemain(0), m_nPciDataBufSize(0),
      m_bAppendRefused(false), m_jobSettings(NoPrintJobSettings())
{
}

CPrintOutput::~CPrintOutput()
{
    if (m_bDeviceOpen)
        CloseDAQDevice(0);
    FreeDataBuffers();
}

int CPrintOutput::AllocDataBuffers(DWORD nByteCount, bool bShowFailure)
{
    FreeDataBuffers();
    const DWORD nSize = (nByteCount / 4) * (m_wDataBits / 8);

    // The pages refuse what the machine cannot give; a wide job's buffers are a gigabyte,
    // kept mapped for the next job rather than mapped anew.
    std::size_t nStale1 = 0;
    std::size_t nStale2 = 0;
    m_upPciDataBuf1 = m_dataPages.Take(nSize, &nStale1);
    if (!m_upPciDataBuf1) {
        if (bShowFailure)
            AfxMessageBox("\n (PCI) Virtual Alloc Error. (m_upPciDataBuf1) \n");
        ReleaseDataPages();
        return 0;
    }
    m_upPciDataBuf2 = m_dataPages.Take(nSize, &nStale2);
    if (!m_upPciDataBuf2) {
        if (bShowFailure)
            AfxMessageBox("\n (PCI) Virtual Alloc Error. (m_upPciDataBuf2) \n");
        ReleaseDataPages();
        return 0;
    }
    m_dataPages.Trim();
    m_zeroAhead1 = CZeroAhead(m_upPciDataBuf1, nStale1);
    m_zeroAhead2 = CZeroAhead(m_upPciDataBuf2, nStale2);
    m_nPciDataBufSize = nSize;
    ResetDataBuffers();
    return 1;
}

void CPrintOutput::ReleaseDataPages()
{
    FreeDataBuffers();
    m_dataPages.Release();
}

void CPrintOutput::FreeDataBuffers()
{
    // Nor may a band's work still write one.
    m_bandWork.Drop();
    // A sender may still be reading a buffer that is about to go.
    if (m_upPciDataBuf1 || m_upPciDataBuf2)
        StopSenders();
    m_upPciDataBuf1 = nullptr;
    m_upPciDataBuf2 = nullptr;
    m_zeroAhead1 = CZeroAhead();
    m_zeroAhead2 = CZeroAhead();
    m_dataPages.Reset();
    m_nPciDataBufSize = 0;
    // Nothing is left to send again.
    m_upLastSendBuf = nullptr;
    m_nLastSendLen = 0;
    m_upPciDataCur = nullptr;
    m_upPciDataWrite = nullptr;
    m_nPciDataLen = 0;
    m_bAppendRefused = false;
}

void CPrintOutput::ResetDataBuffers()
{
    m_nPciDataLen = 0;
    m_upPciDataCur = m_upPciDataBuf1;
    m_upPciDataWrite = m_upPciDataBuf1;
    m_bPciDataBuf1Free = 1;
    m_bPciDataBuf2Free = 1;
    m_bAppendRefused = false;
}

void CPrintOutput::DiscardStagedData()
{
    m_bPciDataFull = 0;
    m_bStepDone = 0;
    m_bAppendRefused = false;
    if (!m_upPciDataCur)
        return;
    m_nPciDataLen = 0;
    m_upPciDataWrite = m_upPciDataCur;
    if (m_upPciDataCur == m_upPciDataBuf1)
        m_bPciDataBuf1Free = 1;
    else
        m_bPciDataBuf2Free = 1;
}

int CPrintOutput::AppendRecord(const CommandRecord* pRecord)
{
    return AppendBytes(pRecord + 4, CommandRecordLength(pRecord));
}

int CPrintOutput::AppendBytes(const BYTE* pBytes, DWORD nLength)
{
    BYTE* pTo = ReserveBytes(nLength);
    if (!pTo)
        return -1;
    if (nLength)
        std::memcpy(pTo, pBytes, nLength);
    return 0;
}

BYTE* CPrintOutput::ReserveBytes(DWORD nLength)
{
    // Producers size the buffers for one step; a record that would still run past the end
    // is refused whole rather than written over whatever follows the buffer.
    if (!m_upPciDataCur || !m_upPciDataWrite) {
        m_bAppendRefused = true;
        return nullptr;
    }
    const std::size_t nUsed = static_cast<std::size_t>(m_upPciDataWrite - m_upPciDataCur);
    if (nLength > m_nPciDataBufSize - nUsed) {
        m_bAppendRefused = true;
        return nullptr;
    }
    BYTE* pTo = m_upPciDataWrite;
    m_nPciDataLen += nLength;
    m_upPciDataWrite += nLength / 4 * 4;
    // Up to the staged length, which runs past the records' bytes by the tails that no record
    // has overwritten: those go out too.
    const std::size_t nToEnd = std::min<std::size_t>(m_nPciDataLen, m_nPciDataBufSize) - nUsed;
    if (m_upPciDataCur == m_upPciDataBuf1) {
        m_bPciDataBuf1Free = 0;
        m_zeroAhead1.BeforeWrite(pTo, nToEnd);
    } else {
        m_bPciDataBuf2Free = 0;
        m_zeroAhead2.BeforeWrite(pTo, nToEnd);
    }
    return pTo;
}

void CPrintOutput::RotateDataBuffers()
{
    m_nPciDataLen = 0;
    m_bAppendRefused = false;
    if (m_upPciDataCur == m_upPciDataBuf1) {
        m_upPciDataCur = m_upPciDataBuf2;
        m_bPciDataBuf1Free = 1;
    } else {
        m_upPciDataCur = m_upPciDataBuf1;
        m_bPciDataBuf2Free = 1;
    }
    m_upPciDataWrite = m_upPciDataCur;
}
