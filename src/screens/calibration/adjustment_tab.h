#pragma once
// CAdjustmentTab: the adjustment page of the main dialog. It holds the applied alignment
// values that every calibration and job print sends to the controller (AdjustmentTabValues,
// reached through the screen host) and an edit copy of them, which is what the page shows and
// its key pads change. Activating the page refills the edit copy; Apply (everything) and the
// Apply Print buttons (one row of one table, or the feed values) make edits effective, Revert
// takes them back. Align files keep the applied copy: Save writes it, Load replaces it.

#include "screens/host/adjustment_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_ADJUSTMENT_TAB = 449;

class CAdjustmentTab : public CScreenPage, public AdjustmentTabValues {
public:
    explicit CAdjustmentTab(CWnd* pParent = nullptr);

    // The edit copy from the applied copy; the DPI modes stay.
    void CopyAppliedToEdit();
    // Every value, label and unit of the page from the members.
    void RefreshValues();

    // The Align file at m_strAlignReadPath into the applied copy, only when all of it was read.
    // 0, or -1 after its message.
    int ReadAlignFile();
    // The applied copy into the Align file at m_strAlignWritePath, which a failure keeps as it
    // was. 0, or -1 after its message.
    int WriteAlignFile();

    void OnTabActivated() override;
    void OnLanguageChanged() override;

    int m_nHoriEdit[kAlignDpiModes][kAlignColours] = {};
    int m_nBidirEdit[kAlignDpiModes][kAlignColours] = {};
    int m_nFeedEdit[kFeedModes] = {};
    int m_nRightMarginEdit = 0; // 0.1 mm
    CString m_strAlignWritePath;
    CString m_strAlignReadPath;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedValue(UINT nID);
    void OnBnClickedFeedValue();
    void OnBnClickedRightMargin();
    void OnBnClickedHoriDpi();
    void OnBnClickedBidirDpi();
    void OnBnClickedFeedDpi();
    void OnBnClickedHoriApplyPrint();
    void OnBnClickedBidirApplyPrint();
    void OnBnClickedFeedApplyPrint();
    void OnBnClickedTiltPrint();
    void OnBnClickedLoad();
    void OnBnClickedSave();
    void OnBnClickedRevert();
    void OnBnClickedApply();
};
