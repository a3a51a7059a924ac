#pragma once
// CBidirFullSizeDlg: prints the one-colour alignment patterns at 600 dpi, normal or
// interleave: one button per colour for the bidirectional pattern and one for the horizontal
// (main-scan) pattern. The dialog stays open for the next colour until OK or Cancel. Each
// print runs the held calibration print dialog, which checks the machine itself.
//
// Opening it: RunBidirFullSizeTest (factory page 2 opens it without a readiness check, the
// equipment test tab after CheckMachineReadyToPrint returned 0).

#include "screens/calibration/calib_print_dlg.h"
#include "platform/dialog.h"

constexpr UINT IDD_BIDIR_FULL_SIZE_DLG = 209;
constexpr UINT IDC_BIDIR_COLOR_FIRST = 1296; // Y R O M K B Gy C: 1296 to 1303
constexpr UINT IDC_HORI_COLOR_FIRST = 1312;  // 1312 to 1319

class CBidirFullSizeDlg : public CDialog {
public:
    explicit CBidirFullSizeDlg(CWnd* pParent = nullptr);

    // Every print of this dialog runs this one object, so its members carry over.
    CCalibPrintDlg m_dlgCalibPrint;
    int m_bInterleave = 0; // 0 normal patterns, else interleave
    CString m_strTitle;    // the window caption

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedBidirColor(UINT nID);
    void OnBnClickedHoriColor(UINT nID);

private:
    void Print(int nPattern, const char* pszTitlePrefix, int nColor);
};

// The dialog with the normal (0) or interleave (1) patterns and its title, run modally.
void RunBidirFullSizeTest(int bInterleave);
