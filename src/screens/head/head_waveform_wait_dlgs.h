#pragma once
// The waveform transfers, one step a tick: the read asks for the head's table, takes its seven
// blocks and writes them to the file; the write takes the table from the file, sends its
// seven blocks and the start, and polls until the controller has it. IDOK: the transfer is
// complete; IDCANCEL: it failed (a file that cannot be used fails before anything is sent).

#include "screens/head/waveform_file.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_WAVEFORM_READ_WAIT_DLG = 498;
constexpr UINT IDD_HEAD_WAVEFORM_WRITE_WAIT_DLG = 499;

class CHeadWaveformReadWaitDlg : public CWaitStepDlg {
public:
    explicit CHeadWaveformReadWaitDlg(CWnd* pParent = nullptr);

    int m_nHead = 0;
    CString m_strFilePath;

protected:
    void InitSteps() override;
    void RunStep() override;
};

class CHeadWaveformWriteWaitDlg : public CWaitStepDlg {
public:
    explicit CHeadWaveformWriteWaitDlg(CWnd* pParent = nullptr);

    int m_nHead = 0;
    CString m_strFilePath;
    WaveformTable m_byWaveformOut = {};

protected:
    void InitSteps() override;
    void RunStep() override;
};
