#pragma once
// CImageShiftDlg: the print tab's left margin and a manual feed amount, stepped by 0.1 mm or
// typed, written to the controller by Set; a written margin becomes the print tab's.

#include "platform/dialog.h"

constexpr UINT IDD_IMAGE_SHIFT_DLG = 380;

class CImageShiftDlg : public CDialog {
public:
    explicit CImageShiftDlg(CWnd* pParent = nullptr);

    int m_nLeftMargin = 0;    // 0.1 mm
    int m_nLeftMarginSet = 0; // the margin last written from here
    int m_nFeed = 0;          // 0.1 mm, -1000 to 1000

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedLeft();
    void OnBnClickedRight();
    void OnBnClickedUp();
    void OnBnClickedDown();
    void OnBnClickedSet();
    void OnBnClickedExit();
    void OnBnClickedLeftMargin();
    void OnBnClickedManualFeed();
    void ShowValues();
};
