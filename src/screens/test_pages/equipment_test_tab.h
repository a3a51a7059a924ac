#pragma once
// CEquipmentTestTab: the equipment test page of the main dialog, a panel of buttons that
// each run one test dialog: manual feed, the head lift, the jet test, the head temperatures,
// the one-colour alignment prints (after the readiness check), the tower lamps and the
// buzzer, the ink pumps, the cleaning unit, the I/O status, and the controller's two self
// tests (its SDRAM and the print-data path), which run again until they pass or their check
// reports them finished. The page holds no state and sends nothing itself.

#include "screens/host/screen_page.h"

constexpr UINT IDD_EQUIPMENT_TEST_TAB = 470;

class CEquipmentTestTab : public CScreenPage {
public:
    explicit CEquipmentTestTab(CWnd* pParent = nullptr);

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedHeadUpDown();
    void OnBnClickedJetTest();
    void OnBnClickedHeadTemperature();
    void OnBnClickedInkPump();
    void OnBnClickedTakeup(UINT nID);
    void OnBnClickedCleaningTest();
    void OnBnClickedIoStatus();
    void OnBnClickedSdramTest();
    void OnBnClickedPciDataTest();
    void OnBnClickedManualFeed();
    // The one-colour alignment prints, normal (1313) or interleave (1314).
    void OnBnClickedBidirHori(UINT nID);
};
