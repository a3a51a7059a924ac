#pragma once
// CCalibFactoryTab: factory page 1 of the calibration tab: the slant and level patterns, the
// feed compensation test and apply prints, and the digital I/O test.

#include "platform/dialog.h"

constexpr UINT IDD_CALIB_FACTORY_TAB = 189;
constexpr UINT IDC_FACTORY_DIDO_TEST = 1309;
constexpr UINT IDC_FACTORY_SLANT_LEVEL = 1310;
constexpr UINT IDC_FACTORY_LEVEL = 1311;
constexpr UINT IDC_FACTORY_FEED_TEST = 1312;
constexpr UINT IDC_FACTORY_FEED_APPLY = 1313;

class CCalibFactoryTab : public CDialog {
public:
    explicit CCalibFactoryTab(CWnd* pParent = nullptr);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnBnClickedDiDoTest();
    void OnBnClickedPrint(UINT nID);
};
