#pragma once
// CHeadWaveformDlg: one head chosen, its waveform table read from the controller into a text
// file or written to it from one.

#include "platform/dialog.h"

constexpr UINT IDD_HEAD_WAVEFORM_DLG = 496;
constexpr UINT IDC_WAVEFORM_HEAD = 1719;
constexpr UINT IDC_WAVEFORM_READ = 1720;
constexpr UINT IDC_WAVEFORM_WRITE = 1005;

class CHeadWaveformDlg : public CDialog {
public:
    explicit CHeadWaveformDlg(CWnd* pParent = nullptr);

    int m_nHead = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedHead();
    void OnBnClickedRead();
    void OnBnClickedWrite();
};
