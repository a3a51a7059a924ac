#pragma once
// CFeedCalibDlg: the media feed correction per number of print passes (1, 2, 3, 4, 6, 8),
// each edited on the key pad, and a print of the feed-step pattern per pass count with the
// values on screen. Feed modes with the same number of passes share one value. The opener
// fills m_nPassFeedValue from the applied feed values (FillFrom) and writes them back
// (WriteTo) after the dialog.

#include "platform/dialog.h"
#include "screens/host/adjustment_tab_values.h"

constexpr UINT IDD_FEED_CALIB_DLG = 245;
constexpr int kFeedCalibPasses = 6;

class CFeedCalibDlg : public CDialog {
public:
    explicit CFeedCalibDlg(CWnd* pParent = nullptr);

    int m_nPassFeedValue[kFeedCalibPasses] = {}; // 1, 2, 3, 4, 6, 8 passes; -1000..1000

    void FillFrom(const int (&anFeedApplied)[kFeedModes]);
    // Each pass value into the feed modes with its number of passes.
    static void WriteTo(const int (&anPassValue)[kFeedCalibPasses], int (&anFeedApplied)[kFeedModes]);
    // The values on screen into the adjustment tab's applied feed values.
    void ApplyFeedValues();
    void RefreshValues();

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedPrint(UINT nID);
    void OnBnClickedValue(UINT nID);
};
