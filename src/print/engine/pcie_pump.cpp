// The print tick's pump of the PCIe-DIO14 path: the hand-over of a full staging buffer to the
// DMA sender thread, paced by the controller's NEXT, and the re-send of the last buffer that
// a BEFD (or a repeated pattern) asks for.

#include "print/engine/print_output.h"

#include "print/engine/dma_send_thread.h"
#include "platform/message_box.h"
#include "platform/pci_dio14.h"
#include "print/engine/print_data_window.h"
#include "print/engine/print_interface.h"

namespace {

constexpr int kBoard = 0;

} // namespace

bool CPrintOutput::JobPaused()
{
    return g_pPrintInterfaceWindow && g_pPrintInterfaceWindow->IsPrintPaused();
}

void CPrintOutput::WarnIfNotWholeWords(DWORD nLength)
{
    if (nLength % 8 != 0)
        AfxMessageBox(" Data length is not divisible by 8. \n\n Data Length 값이 8로 나누어 떨어지지 않음. ", MB_OK);
}

void CPrintOutput::BeginHandOver(BYTE* pBuffer, DWORD nLength)
{
    m_nLastSendLen = nLength;
    m_upLastSendBuf = pBuffer;
    WarnIfNotWholeWords(nLength);
    m_bStepDone = 0;
}

bool CPrintOutput::StepAndMaySend()
{
    // A band's work writes the current buffer's flags; the other buffer is free meanwhile.
    if (!m_bandWork.Busy() && !m_bPciDataBuf1Free && !m_bPciDataBuf2Free)
        return false;
    // The next buffer is prepared during a pause too; only the sending waits. The tick does
    // not wait for a band: it goes on sending the last buffer meanwhile.
    if (m_bPciDataFull == 0)
        StepJob(false);
    return !JobPaused();
}

bool CPrintOutput::TakeAllowedHandOver()
{
    if (m_bPciDataFull != 1 || m_bStepDone != 1 || m_bNextAllowed == 0)
        return false;
    m_bNextAllowed = 0;
    m_bPciDataFull = 0;
    m_nState = m_nNextState;
    return true;
}

int CPrintOutput::PumpPcie()
{
    if (!StepAndMaySend())
        return 0;
    if (LOGIC_CheckCompletion(kBoard) == 0)
        return 0;
    if (m_nDirectRemain != 0) {
        SendDirectPiece();
        return 0;
    }
    // A sender still has pieces of the last buffer: a re-send or the next buffer would
    // interleave with them.
    if (DmaSenderRunning())
        return 0;
    if (m_bResendRequest) {
        m_bResendRequest = 0;
        SendPcieDirect(m_upLastSendBuf, m_nLastSendLen);
        return 0;
    }
    if (TakeAllowedHandOver())
        HandOverPcie(m_upPciDataCur, m_nPciDataLen);
    return 0;
}

int CPrintOutput::HandOverPcie(BYTE* pBuffer, DWORD nLength)
{
    BeginHandOver(pBuffer, nLength);
    m_upDirectSend = nullptr;
    m_nDirectRemain = 0;
    if (!StartDmaSendThread(pBuffer, nLength)) {
        // The controller would wait for this buffer for ever: the job ends, and the buffer
        // that never went out is not sent again either.
        m_upLastSendBuf = nullptr;
        m_nLastSendLen = 0;
        StopJobOnError(nullptr);
        return 0;
    }
    RotateDataBuffers();
    return 0;
}

int CPrintOutput::SendPcieDirect(BYTE* pBuffer, DWORD nLength)
{
    // The buffers were given back since the last hand-over: nothing to send again.
    if (!pBuffer)
        return 0;
    WarnIfNotWholeWords(nLength);
    // Whatever the last sender still had to send gives way to the whole buffer.
    StopDmaSendThread();
    m_upDirectSend = pBuffer;
    m_nDirectRemain = nLength;
    // The pump has just found the card ready.
    if (m_nDirectRemain != 0)
        SendDirectPiece();
    return 0;
}

void CPrintOutput::SendDirectPiece()
{
    const DWORD n = SendDmaPiece(m_upDirectSend, m_nDirectRemain);
    m_upDirectSend += n;
    m_nDirectRemain -= n;
}
