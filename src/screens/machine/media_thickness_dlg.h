#pragma once
// CMediaThicknessDlg: the media thickness and the head gap reference, typed on the key pad.
// The opener sets both before DoModal and takes them back after IDOK. This model's Gap Set
// opens the head gap set dialog instead, so no screen of the console shows it.

#include "platform/dialog.h"

constexpr UINT IDD_MEDIA_THICKNESS_DLG = 262;
constexpr UINT IDC_MEDIA_THICKNESS_VALUE = 1003;
constexpr UINT IDC_MEDIA_GAP_REF_VALUE = 1196;

class CMediaThicknessDlg : public CDialog {
public:
    explicit CMediaThicknessDlg(CWnd* pParent = nullptr);

    int m_nThicknessEntry = 0; // 0.1 mm
    int m_nGapRefEntry = 0;    // 0.1 mm

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void UpdateValueTexts();
    void OnBnClickedMediaThickness();
    void OnBnClickedHeadGapRef();
};
