#pragma once
// CHeadGapSetWaitDlg: the gap set at the carriage's base position. Mode 0 searches the gap
// reference first unless it is done at this position already, then sets the gap; mode 1
// sets the gap for a new media thickness. The opener hands in and takes back the two done
// flags.

#include "link/parameter_blocks.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_GAP_SET_WAIT_DLG = 230;

class CHeadGapSetWaitDlg : public CWaitStepDlg {
public:
    explicit CHeadGapSetWaitDlg(CWnd* pParent = nullptr);

    int m_bRefDone = 0;
    int m_bGapSetDone = 0;
    CString m_strStatus;
    int m_nGapSet = 0;
    int m_nGapRef = 0;
    int m_nGap0Ref = 0;
    int m_nMode = 0; // 0 gap set, 1 thickness set
    int m_nThickness = 0;
    int m_nGapDelta = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void RunStep() override;

private:
    HeadGapValues Values() const;
    void ShowStatus(const char* const* pszText);
};
