#pragma once
// CHeadGap0RefDlg: finds and stores the head gap reference and zero reference. The operator
// moves the carriage to the head base position, runs the reference search, the controller
// reports the zero reference that belongs to the reference, and OK stores both in the
// controller before the end sequence. OK needs a carriage move and a search after it.

#include "screens/head/head_gap_base_dlg.h"

constexpr UINT IDD_HEAD_GAP_0_REF_DLG = 429;
constexpr UINT IDC_HEAD_GAP_0_REF = 1590;
constexpr UINT IDC_HEAD_GAP_DOWN_GAP_REF = 1321;

class CHeadGap0RefDlg : public CHeadGapBaseDlg {
public:
    explicit CHeadGap0RefDlg(CWnd* pParent = nullptr);

    int m_nGapRef = 0;  // 0.1 mm
    int m_nGap0Ref = 0; // 0.1 mm

protected:
    const MessageMap* GetMessageMap() const override;
    void ShowValues() override;
    void OnOK() override;

private:
    void OnBnClickedGapRef();
    void OnBnClickedDownGapRef();
    // The zero reference of m_nGapRef from the controller; unchanged when the read fails.
    void ReadZeroReference();
};
