#pragma once
// CHeadGapSetDlg: the operator sets the head gap and the media thickness at the carriage's
// head base position: move the carriage there, search the reference and set the gap, move
// the heads to a new gap, or set the gap for a new thickness. Once the heads have been set,
// only OK is left, which commits the new values through the end sequence.

#include "screens/head/head_gap_base_dlg.h"

class CHeadGapSetWaitDlg;

constexpr UINT IDD_HEAD_GAP_SET_DLG = 199;
constexpr UINT IDC_HEAD_GAP_SET = 1071;
constexpr UINT IDC_HEAD_GAP_DOWN_GAP_SET = 1322;
constexpr UINT IDC_HEAD_GAP_MOVE_GAP = 1323;
constexpr UINT IDC_HEAD_GAP_THICKNESS = 1073;
constexpr UINT IDC_HEAD_GAP_THICKNESS_SET = 1596;

class CHeadGapSetDlg : public CHeadGapBaseDlg {
public:
    explicit CHeadGapSetDlg(CWnd* pParent = nullptr);

    int m_nGapSet = 0;         // 0.1 mm
    int m_nGapRef = 0;         // shown, not edited here
    int m_nGap0Ref = 0;        // sent with every gap command
    int m_bRefDone = 0;        // the reference was searched at this carriage position
    int m_bGapSetDone = 0;     // the gap was set at this carriage position
    int m_nCurGap = 0;         // the gap the heads stand at now
    int m_bMoveGapAllowed = 1; // no carriage move yet
    int m_nPrevThickness = 0;  // the media thickness the heads are set for
    int m_nThickness = 0;      // the media thickness being entered

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void ShowValues() override;
    void OnCarriageMoveEnded(bool bHeadUp, bool bMoved) override;
    void OnOK() override;

private:
    void OnBnClickedGapSet();
    void OnBnClickedThickness();
    void OnBnClickedDownGapSet();
    void OnBnClickedMoveGap();
    void OnBnClickedThicknessSet();
    HeadGapValues Values() const;
    // The wait dialog of Down - Gap Set (mode 0) or Thickness - Set (mode 1) with the flags
    // and the three gap values.
    void PrepareGapSetWait(CHeadGapSetWaitDlg& dlg, int nMode) const;
};

// The Head Gap and Gap Set buttons: the dialog with the stored settings, which it gives
// back after OK (the zero reference excepted); the settings are saved whatever the result.
INT_PTR RunHeadGapSetDlg();
