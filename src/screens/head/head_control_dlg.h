#pragma once
// CHeadControlDlg: switches each colour head on or off, one toggle button per head. It edits
// its array only; the opener copies it in before and back after OK, and the elements it does
// not show go back as they came.

#include "link/parameter_blocks.h"
#include "platform/dialog.h"

constexpr UINT IDD_HEAD_CONTROL_DLG = 501;
constexpr UINT IDC_HEAD_CONTROL_LABEL = 1784;
constexpr UINT IDC_HEAD_CONTROL_LABEL_O = 1816;
constexpr UINT IDC_HEAD_CONTROL_LABEL_B = 1817;

class CHeadControlDlg : public CDialog {
public:
    explicit CHeadControlDlg(CWnd* pParent = nullptr);

    int m_bHeadControl[kHeadArrayEntries] = {}; // non-zero: head on

    void UpdateControls();

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnBnClickedToggle(UINT nID);
};

// The opener's hand-over: the dialog edits a copy of the flags, which goes back only after OK.
// True when it was taken.
bool EditHeadControl(int (&abHeadControl)[kHeadArrayEntries]);
