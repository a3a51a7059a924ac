#pragma once
// CHeadGapEndWaitDlg: ends the head gap work, with mode 1 (OK) taking the values given, with
// mode 0 (Cancel) restoring the stored ones. A failed read of its done register is read again.

#include "link/parameter_blocks.h"
#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_HEAD_GAP_END_WAIT_DLG = 231;

class CHeadGapEndWaitDlg : public CWaitActionDlg {
public:
    explicit CHeadGapEndWaitDlg(CWnd* pParent = nullptr);

    CString m_strStatus;
    int m_nMode = 0; // 1 OK, 0 Cancel
    int m_nGapSet = 0;
    int m_nGapRef = 0;
    int m_nGap0Ref = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
};

// Runs the end sequence: bOk with the screen's values, else with the stored settings.
INT_PTR RunHeadGapEnd(bool bOk, const HeadGapValues& v);
