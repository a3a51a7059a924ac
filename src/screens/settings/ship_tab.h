#pragma once
// CShipTab: the factory settings page of the main dialog. Its applied factory settings are the
// ShipTabValues that other screens reach through the screen host, and the controller's replies
// that belong to the page come from ShipTabReplies; its buttons change only the edit copy
// (ShipTabEdits) until Apply, which saves the settings and sends them to the controller. It
// also keeps the management settings file and the feed-step table file, and opens the head,
// heater and firmware tools.

#include "link/machine_status.h"
#include "screens/host/screen_page.h"
#include "screens/host/ship_tab_values.h"
#include "screens/settings/ship_tab_edits.h"

constexpr UINT IDD_SHIP_TAB = 468;

class CShipTab : public CScreenPage,
                 public ShipTabValues,
                 public ShipTabReplies,
                 public ShipTabEdits,
                 public CShipPage {
public:
    explicit CShipTab(CWnd* pParent = nullptr);

    // The applied values into the edit copy, and the controls from it; each showing of the
    // page runs both, so edits not applied are dropped.
    void LoadCurrentValues() override;
    void UpdateControls();
    const ShipTabEdits& Edits() const override { return *this; }

    void OnTabActivated() override;
    void OnLanguageChanged() override;

    // Also the manager settings page's buttons of the same ids.
    void OnBnClickedFirmwareUpdate() override;
    void OnBnClickedLanguage() override;
    void OnBnClickedLoadManagement() override;
    void OnBnClickedSaveManagement() override;

    void OnBnClickedApply();
    void OnBnClickedLoadFeedTable();
    void OnBnClickedSaveFeedTable();
    void OnBnClickedEditFeedTable();

    CString m_strFeedCompLoadPath;
    CString m_strFeedCompSavePath;
    CString m_strMstLoadPath;
    CString m_strMstSavePath;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedPrintOrigin();
    void OnBnClickedPurgingTime();
    void OnBnClickedKeyPadValue(UINT nID);
    void OnBnClickedKindOfInk();
    void OnBnClickedHeadGapReference();
    void OnBnClickedHeadBeltReference();
    void OnBnClickedBeltLength();
    void OnBnClickedResetTotalPrinted();
    void OnBnClickedFeedCompNotApplied();
    void OnBnClickedFeedSubScan();
    void OnBnClickedHeaterControl();
    void OnBnClickedCoverOpenSensor();
    void OnBnClickedBuzzerBeep();
    void OnBnClickedRevert();
    void OnBnClickedMaxDrop();
    void OnBnClickedCleaningGapCheck();
    void OnBnClickedHeadControl();
    void OnBnClickedWaveform();
    void OnBnClickedHeadInformation();
    void OnBnClickedVoltageAdjustment();
    void OnBnClickedCompensationView();
    void OnBnClickedCompensationValue(UINT nID);
    void OnBnClickedCompSubScan();
    void OnBnClickedCollisionSensor();
    void OnBnClickedPrintFrequency();
    // The feed compensation test print of the edited sub scan, with or without compensation.
    void OnBnClickedTestPrint();

private:
    // 0 becomes 1, anything else 0; then the controls.
    void Toggle(int& nEdit);
};
