#include "screens/head/head_waveform_wait_dlgs.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "text/texts.h"

#include <cstring>

namespace {

// The read's steps: 0 the start, 1 the ready read, 10 to 16 block k = step - 10.
constexpr int kStepFirstBlock = 10;
constexpr int kStepLastBlock = kStepFirstBlock + kWaveformBlockCount - 1;
constexpr int kStepStart = 0;
constexpr int kStepPollReady = 1;
constexpr int kStepDone = 100;
constexpr int kBlockBytes = kWaveformTableBytes / kWaveformBlockCount;
constexpr char kFileOpenError[] = "File Open Error";

const WaitDialogRegistrar kRegisterRead({
    .id = IDD_HEAD_WAVEFORM_READ_WAIT_DLG,
    .captionText = g_strWaitHeadWaveformRead,
    .controls = {WaitText(g_strWaitHeadWaveformRead)},
});

const WaitDialogRegistrar kRegisterWrite({
    .id = IDD_HEAD_WAVEFORM_WRITE_WAIT_DLG,
    .captionText = g_strWaitHeadWaveformWrite,
    .controls = {WaitText(g_strWaitHeadWaveformWrite)},
});

RegisterBlock WaveformStart(WORD wRegister, int nHead)
{
    return RegisterBlock(wRegister, 4).Put8(0, 1).Put8(1, nHead);
}

} // namespace

CHeadWaveformReadWaitDlg::CHeadWaveformReadWaitDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_WAVEFORM_READ_WAIT_DLG)
{
}

void CHeadWaveformReadWaitDlg::InitSteps()
{
    // The file is written whole once the table is in (temporary file and rename): a read that
    // fails leaves the chosen file as it was. Only a place that takes no file ends it now.
    if (!CanWriteWaveformFile(m_strFilePath)) {
        AfxMessageBox(kFileOpenError, MB_OK);
        OnCancel();
    }
}

void CHeadWaveformReadWaitDlg::RunStep()
{
    switch (m_nStep) {
    case kStepStart:
        m_nStep = kStepPollReady;
        if (Protocol().WriteBlock(WaveformStart(REG_WAVEFORM_READ_START, m_nHead)) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    case kStepPollReady:
        // Its value is not looked at: the blocks follow at the next tick.
        m_nStep = kStepFirstBlock;
        if (Protocol().ReadRegister(REG_WAVEFORM_READ_READY, 4) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    default: {
        if (m_nStep < kStepFirstBlock || m_nStep > kStepLastBlock)
            break;
        const int k = m_nStep - kStepFirstBlock;
        m_nStep = k == kWaveformBlockCount - 1 ? kStepDone : m_nStep + 1;
        if (Protocol().ReadRegister(static_cast<WORD>(REG_WAVEFORM_DATA_IN + 4 * k), kBlockBytes)
            != TRANSACTION_REPLIED) {
            OnCancel();
            break;
        }
        if (m_nStep == kStepDone) {
            WaveformTable table;
            std::memcpy(table, Link().GetShipTabReplies().m_WaveformData, sizeof table);
            if (WriteWaveformFile(m_strFilePath, table))
                OnOK();
            else
                OnCancel();
        }
        break;
    }
    }
}

CHeadWaveformWriteWaitDlg::CHeadWaveformWriteWaitDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_WAVEFORM_WRITE_WAIT_DLG)
{
}

void CHeadWaveformWriteWaitDlg::InitSteps()
{
    FILE* fp = _tfopen(m_strFilePath, "rt");
    if (!fp) {
        AfxMessageBox(kFileOpenError, MB_OK);
        OnCancel();
        return;
    }
    // Only a whole table of bytes is sent; a short, malformed or out-of-range file sends nothing.
    const WaveformFileResult result = ReadWaveformFile(fp, m_byWaveformOut);
    std::fclose(fp);
    if (result != WaveformFileResult::Read)
        OnCancel();
}

void CHeadWaveformWriteWaitDlg::RunStep()
{
    // Steps 0 to 6 send block k = step, 7 the start, 8 polls until the controller has the table.
    constexpr int kStepWriteStart = kWaveformBlockCount;
    constexpr int kStepWritePoll = kWaveformBlockCount + 1;
    if (m_nStep < kWaveformBlockCount) {
        const int k = m_nStep++;
        if (Protocol().WriteBlock(BuildWaveformBlock(m_byWaveformOut, k)) != TRANSACTION_REPLIED)
            OnCancel();
    } else if (m_nStep == kStepWriteStart) {
        m_nStep = kStepWritePoll;
        if (Protocol().WriteBlock(WaveformStart(REG_WAVEFORM_WRITE_START, m_nHead)) != TRANSACTION_REPLIED)
            OnCancel();
    } else if (m_nStep == kStepWritePoll) {
        if (Protocol().ReadRegister(REG_WAVEFORM_WRITE_READY, 4) != TRANSACTION_REPLIED) {
            OnCancel();
        } else if (Link().GetShipTabReplies().m_nWaveformWriteReady == 1) {
            m_nStep = kStepDone;
            OnOK();
        }
    }
}
