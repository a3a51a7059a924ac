#pragma once
// CCalibUserTab: the operator's calibration page, sub-page 0 of the calibration tab. Five
// buttons print the everyday patterns (prime and nozzle test, main-scan and bidirectional
// alignment); Feed opens the feed calibration dialog. The handlers are public: the main
// dialog's Nozzle Test (Prime) calls them too, and the control tab's buttons of the same ids
// run them through RunButton (kCalibUserButtonOpener).

#include "platform/dialog.h"

constexpr UINT IDD_CALIB_USER_TAB = 188;
constexpr UINT IDC_CALIB_USER_PRIME = 1292;
constexpr UINT IDC_CALIB_USER_FEED = 1293;
constexpr UINT IDC_CALIB_USER_HORIZONTAL = 1294;
constexpr UINT IDC_CALIB_USER_BIDIRECTIONAL = 1295;
constexpr UINT IDC_CALIB_USER_BIDIR_INTERLEAVE = 1296;
constexpr UINT IDC_CALIB_USER_HORI_INTERLEAVE = 1297;

class CCalibUserTab : public CDialog {
public:
    explicit CCalibUserTab(CWnd* pParent = nullptr);

    void OnBnClickedPrime();
    void OnBnClickedFeed();
    void OnBnClickedHorizontal();
    void OnBnClickedBidirectional();
    void OnBnClickedBidirectionalInterleave();
    void OnBnClickedHorizontalInterleave();
    // The handler of the button nID, which needs no page; another id does nothing.
    static void RunButton(UINT nID);

protected:
    const MessageMap* GetMessageMap() const override;

private:
    static void PrintPatternOf(UINT nButton);
    static void RunFeedCalibration();
};
