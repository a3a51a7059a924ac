#pragma once
// CCalibrationTab: the calibration page of the main dialog. It holds the calibration print
// parameters, the motion ramps and the head voltage settings (CalibrationTabValues, reached
// through the screen host), the controller's replies that belong to the page, and its three
// sub-pages: the user page and the two factory pages. Its buttons edit those values on the key
// pad, write the print frequencies and motion times, hand the calibration table, factory
// setup and head gap values to their dialogs and back, and load the feed compensation table.

#include "screens/calibration/calib_fac2_tab.h"
#include "screens/calibration/calib_factory_tab.h"
#include "screens/calibration/calib_user_tab.h"
#include "link/machine_status.h"
#include "platform/tab_ctrl.h"
#include "screens/host/calibration_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_CALIBRATION_TAB = 132;

constexpr UINT IDC_CALIB_FEED_FILE_LOAD = 1003;
constexpr UINT IDC_CALIB_FEED_COMP_VIEW = 1004;
constexpr UINT IDC_CALIB_SET_FREQUENCY = 1005;
constexpr UINT IDC_CALIB_CARRIAGE_RELEASE = 1026;
constexpr UINT IDC_CALIB_TABLE = 1068;
constexpr UINT IDC_CALIB_GAP_SET = 1071;
constexpr UINT IDC_CALIB_SUB_TAB = 1135;
constexpr UINT IDC_CALIB_FACTORY_SET = 1136;
constexpr UINT IDC_CALIB_C_SPEED = 1153;
constexpr UINT IDC_CALIB_F_SPEED = 1154;
constexpr UINT IDC_CALIB_DROP = 1155;
constexpr UINT IDC_CALIB_FREQ_600_NORMAL = 1156; // 1156 to 1159 the 12 pl frequencies
constexpr UINT IDC_CALIB_FEEDING_SPEED = 1160;
constexpr UINT IDC_CALIB_CARR_ACCEL = 1161; // 1161 to 1164 the motion times
constexpr UINT IDC_CALIB_FEED_DECEL = 1164;
constexpr UINT IDC_CALIB_MOTION_DEFAULT = 1165;
constexpr UINT IDC_CALIB_SET_MOTION = 1166;
constexpr UINT IDC_CALIB_LEFT_MARGIN = 1167;
constexpr UINT IDC_CALIB_TOP_MARGIN = 1168;
constexpr UINT IDC_CALIB_RIGHT_MARGIN = 1169;
constexpr UINT IDC_CALIB_HOME_COVER = 1290;
constexpr UINT IDC_CALIB_HEAD_UP_DOWN = 1291;

// The press-and-hold transport motions of the page; nothing in the console posts them.
constexpr UINT WM_CALIB_JOG_REVERSE = WM_USER + 0x28;
constexpr UINT WM_CALIB_JOG_REVERSE_STOP = WM_USER + 0x29;
constexpr UINT WM_CALIB_JOG_FORWARD = WM_USER + 0x2A;
constexpr UINT WM_CALIB_JOG_FORWARD_STOP = WM_USER + 0x2B;

class CCalibrationTab : public CScreenPage,
                        public CalibrationTabValues,
                        public CalibrationTabReplies,
                        public CCalibrationPage {
public:
    explicit CCalibrationTab(CWnd* pParent = nullptr);

    CCalibUserTab m_pageUser;
    CCalibFactoryTab m_pageFactory;
    CCalibFac2Tab m_pageFactory2;
    CWnd* m_pCurPage = nullptr; // the sub-page shown now; null while none
    CTabCtrl m_ctrlSubTab;
    CString m_strFeedFilePath; // the feed compensation file chosen last

    // Builds the sub-tab control and its pages, or with bRefreshOnly captions its items again.
    void LayoutPages(bool bRefreshOnly);
    // Every value into its button.
    void RefreshValues();
    // Shows the page of the selected sub-tab; the factory pages not while a print-tab job runs.
    void OnSubTabChanged();
    // Hides the current sub-page and shows pPage in its place; the sub-tab selection stays.
    void ShowSubPage(CWnd* pPage);

    void OnTabActivated() override;
    void OnLanguageChanged() override;

    // Also the control page's buttons of the same ids.
    void OnBnClickedCalibTable() override;
    void OnBnClickedFactorySet() override;
    void OnBnClickedGapSet();
    void OnBnClickedCarriageRelease();
    void OnBnClickedCSpeed() override;
    void OnBnClickedLeftMargin();

    void OnBnClickedHeadUpDown();
    void OnBnClickedSetFrequency();
    void OnBnClickedSetMotion();
    void OnBnClickedMotionDefault();
    void OnBnClickedFeedFileLoad();
    void OnBnClickedFeedCompView();

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The key pad of a value button.
    void OnBnClickedValue(UINT nID);
    void OnTcnSelchangeSubTab(NMHDR* pNMHDR, LRESULT* pResult);

    LRESULT OnJogReverse(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogReverseStop(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogForward(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogForwardStop(WPARAM wParam, LPARAM lParam);

private:
    // The feed compensation table into the controller, block by block; a refused block is
    // reported and the next one follows. True when every block was written.
    static bool WriteFeedCompenTable();
};
