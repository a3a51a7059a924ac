#pragma once
// CCalibFac2Tab: factory page 2 of the calibration tab: the one-colour bidirectional and
// horizontal full-size tests, normal and interleave.

#include "platform/dialog.h"

constexpr UINT IDD_CALIB_FAC2_TAB = 197;
constexpr UINT IDC_FAC2_HORI_FULL_SIZE = 1312;
constexpr UINT IDC_FAC2_BIDIR_HORI_NORMAL = 1313;
constexpr UINT IDC_FAC2_BIDIR_HORI_INTERLEAVE = 1314;

class CCalibFac2Tab : public CDialog {
public:
    explicit CCalibFac2Tab(CWnd* pParent = nullptr);

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedBidirHori600Normal();
    void OnBnClickedBidirHori600Interleave();
};
