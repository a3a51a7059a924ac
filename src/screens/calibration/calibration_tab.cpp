/*
 * Lays out the calibration page and drives its value buttons and its three sub-pages. The table
 * kValueButtons ties a button id to a setting, its limits, title and unit: RefreshValues walks it
 * to caption the buttons, and OnBnClickedValue looks up the pressed one and opens the key pad on
 * the setting itself. The settings are reached through Host() at each use, so the captions are
 * only as fresh as the last RefreshValues. m_pCurPage follows the sub-page on show, and
 * OnInitDialog must have built the pages through LayoutPages(false) before they can be switched.
 */
#include "screens/calibration/calibration_tab.h"

#include "platform/data_exchange.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

#include <vector>

namespace {

// Where the sub-pages sit inside the sub-tab control, in pixels, and its item size.
constexpr int kPageLeft = 5;
// Leaves room above the page for the row of sub-tabs, which are kSubTabItemHeight = 32 high.
constexpr int kPageTop = 36;
// Twice kPageLeft, so the margin on the right equals the one on the left.
constexpr int kPageWidthLess = 10;
// kPageTop plus 5, which leaves 5 pixels below the page. Change it together with kPageTop.
constexpr int kPageHeightLess = 41;
constexpr int kSubTabItemWidth = 100;
constexpr int kSubTabItemHeight = 32;

// These indexes follow the order of the captions in LayoutPages; reorder both together, or a
// sub-tab shows another page than its caption says.
constexpr int kUserPage = 0;
constexpr int kFactoryPage = 1;
constexpr int kFactoryPage2 = 2;

constexpr short kSmallButton = 54;
constexpr short kTallButton = 32;

// A row of the Parameter group: its label, its value button and a unit label.
void ParameterRow(std::vector<DialogControl>& c, TextTable label, UINT nLabel, UINT nButton, const char* pszUnit,
                  int nRow)
{
    // Rows are 21 apart and the buttons 16 high. The last one, row 5, starts at 18 + 105 = 123 and
    // ends at 139, inside the group box that ends at 150.
    const auto y = static_cast<short>(18 + 21 * nRow);
    c.push_back(LTEXT(label, nLabel, 11, static_cast<short>(y + 3), 58, 10));
    // The caption starts empty and is filled by RefreshValues from the setting behind nButton.
    c.push_back(PUSHBUTTON("", nButton, 71, y, 56, 16).Dynamic());
    c.push_back(LTEXT(pszUnit, IDC_STATIC, 131, static_cast<short>(y + 3), 48, 10).Kept());
}

// A motion time of the Carriage or Feed box: its label, its value button and "ms".
void MotionRow(std::vector<DialogControl>& c, const char* pszLabel, UINT nButton, short x, short y)
{
    c.push_back(LTEXT(pszLabel, IDC_STATIC, static_cast<short>(x + 6), static_cast<short>(y + 3), 52, 10).Kept());
    c.push_back(PUSHBUTTON("", nButton, static_cast<short>(x + 60), y, 32, 16).Dynamic());
    c.push_back(LTEXT("ms", IDC_STATIC, static_cast<short>(x + 94), static_cast<short>(y + 3), 14, 10).Kept());
}

std::vector<DialogControl> CalibrationTabControls()
{
    std::vector<DialogControl> c;
    c.push_back(GROUPBOX(g_strParameter, 1392, 5, 4, 180, 146));
    ParameterRow(c, g_strCSpeed, 1171, IDC_CALIB_C_SPEED, "Hz", 0);
    ParameterRow(c, g_strFSpeed, 1172, IDC_CALIB_F_SPEED, "mm/s", 1);
    ParameterRow(c, g_strLeftMargin, 1396, IDC_CALIB_LEFT_MARGIN, "mm", 2);
    ParameterRow(c, g_strTopMargin, 1397, IDC_CALIB_TOP_MARGIN, "mm", 3);
    ParameterRow(c, g_strRightMargin, 1398, IDC_CALIB_RIGHT_MARGIN, "mm", 4);
    ParameterRow(c, g_strCalibDrop, 1173, IDC_CALIB_DROP, "drop", 5);
    c.push_back(CONTROL("", IDC_CALIB_SUB_TAB, ControlClass::TabControl, WS_TABSTOP, 190, 4, 361, 146));

    c.push_back(GROUPBOX(g_strSet, 1379, 5, 154, 124, 50));
    c.push_back(PUSHBUTTON(g_strCalibTable, IDC_CALIB_TABLE, 11, 166, kSmallButton, kTallButton, BS_MULTILINE));
    c.push_back(PUSHBUTTON(g_strFactorySet, IDC_CALIB_FACTORY_SET, 69, 166, kSmallButton, kTallButton, BS_MULTILINE));
    c.push_back(GROUPBOX(g_strCleaning, 1378, 133, 154, 124, 50));
    c.push_back(
        PUSHBUTTON("Home Cover", IDC_CALIB_HOME_COVER, 139, 166, kSmallButton, kTallButton, BS_MULTILINE).Kept());
    c.push_back(PUSHBUTTON(g_strHeadUpDown, IDC_CALIB_HEAD_UP_DOWN, 197, 166, kSmallButton, kTallButton, BS_MULTILINE));
    c.push_back(GROUPBOX(g_strHeadGap, 1404, 261, 154, 124, 50));
    c.push_back(PUSHBUTTON(g_strGapSet, IDC_CALIB_GAP_SET, 267, 166, kSmallButton, kTallButton, BS_MULTILINE));
    c.push_back(PUSHBUTTON(g_strCarriageRelease, IDC_CALIB_CARRIAGE_RELEASE, 325, 166, kSmallButton, kTallButton,
                           BS_MULTILINE));
    c.push_back(PUSHBUTTON("Feed File Load", IDC_CALIB_FEED_FILE_LOAD, 393, 166, 76, kTallButton).Kept());
    c.push_back(PUSHBUTTON("Feed Comp. View", IDC_CALIB_FEED_COMP_VIEW, 475, 166, 76, kTallButton).Kept());

    // The print frequencies and feeding speed of the 12 pl drop set.
    c.push_back(GROUPBOX("Speed : 12pl", IDC_STATIC, 5, 208, 264, 84).Kept());
    const char* const speedLabels[] = {"600 Normal", "600 IL", "900 Normal", "900 IL", "F-Speed"};
    // The button ids count up from IDC_CALIB_FREQ_600_NORMAL, so k = 4 gives 1160, which is
    // IDC_CALIB_FEEDING_SPEED. The loop depends on these five ids staying consecutive and in the
    // order of speedLabels.
    for (int k = 0; k < 5; ++k) {
        const auto x = static_cast<short>(11 + 51 * k);
        c.push_back(LTEXT(speedLabels[k], static_cast<UINT>(1174 + k), x, 222, 48, 10).Kept());
        c.push_back(PUSHBUTTON("", static_cast<UINT>(IDC_CALIB_FREQ_600_NORMAL + k), x, 234, 48, 16).Dynamic());
    }
    c.push_back(PUSHBUTTON("SET", IDC_CALIB_SET_FREQUENCY, 11, 258, 60, 26).Kept());

    c.push_back(GROUPBOX("Motion Parameter", IDC_STATIC, 273, 208, 278, 84).Kept());
    c.push_back(GROUPBOX("Carriage", IDC_STATIC, 279, 220, 114, 66).Kept());
    MotionRow(c, "Acceleration", IDC_CALIB_CARR_ACCEL, 279, 234);
    // The motion ids are consecutive: 1161 and 1162 for the carriage, 1163 and 1164 for the feed.
    // kValueButtons uses the same offsets, so the ids cannot be renumbered one by one.
    MotionRow(c, "Deceleration", IDC_CALIB_CARR_ACCEL + 1, 279, 258);
    c.push_back(GROUPBOX("Feed", IDC_STATIC, 397, 220, 114, 66).Kept());
    MotionRow(c, "Acceleration", IDC_CALIB_CARR_ACCEL + 2, 397, 234);
    MotionRow(c, "Deceleration", IDC_CALIB_FEED_DECEL, 397, 258);
    c.push_back(PUSHBUTTON("Default", IDC_CALIB_MOTION_DEFAULT, 515, 222, 32, 28).Kept());
    c.push_back(PUSHBUTTON("SET", IDC_CALIB_SET_MOTION, 515, 256, 32, 28).Kept());
    return c;
}

const PageTemplateRegistrar kRegisterCalibrationTab({
    .id = IDD_CALIBRATION_TAB,
    .controls = CalibrationTabControls(),
});

// A key pad title or unit: a text table, or the same text in every language.
struct Text {
    TextTable table = nullptr;
    const char* pszLiteral = "";
    // The language is looked up at each call, so a title follows a language change without the
    // table being rebuilt. With both members left at their defaults, as for the drop size unit,
    // the result is an empty text.
    const char* Get() const { return table ? table[g_nLanguage] : pszLiteral; }
};

// A value button: what it shows and what its key pad edits. A value with one decimal is held
// in tenths and shown as "%.1f"; the margins take the model's limits.
struct ValueButton {
    UINT nID;
    Text title;
    // A function and not a pointer, so building the table does not touch the host; the setting is
    // looked up each time it is shown or edited.
    int& (*pfnValue)();
    int nMin;
    int nMax;
    // With 1, a held 125 stands for 12.5; with 0 the number is shown as it is.
    int nDecimals;
    Text unit;
    // When set, pMin and pMax win over nMin and nMax. The left and top margins set both and leave
    // 0 in the fixed fields; the right margin sets neither and keeps its fixed range of 0 to 2000.
    int ModelLimits::*pMin = nullptr;
    int ModelLimits::*pMax = nullptr;
};

// Returns a reference into the host's values, so a write through it changes the setting and not a
// copy. MainSetting does the same for the main dialog's settings.
int& Calibration(int CalibrationTabValues::*pValue)
{
    return Host().CalibrationTab().*pValue;
}

int& MainSetting(int MainDialogSettings::*pValue)
{
    return Host().MainSettings().*pValue;
}

// These units stand above kValueButtons because its rows copy them. The null table makes Get fall
// back to the literal.
const Text kHz{nullptr, "[Hz]"};
const Text kMmPerSec{nullptr, "[mm/sec]"};
const Text kMs{nullptr, "[ms]"};

// clang-format off
const ValueButton kValueButtons[] = {
    {IDC_CALIB_C_SPEED, {g_strCarriageSpeed}, []() -> int& { return Calibration(&CalibrationTabValues::m_nCalibPrintFreq); },
     1000, 30000, 0, kHz},
    {IDC_CALIB_F_SPEED, {g_strFeedSpeed}, []() -> int& { return Calibration(&CalibrationTabValues::m_nCalibFeedSpeed); },
     10, 300, 0, kMmPerSec},
    {IDC_CALIB_LEFT_MARGIN, {g_strLeftMargin}, []() -> int& { return Host().AdjustmentTab().m_nRightMarginApplied; }, 0,
     0, 1, {g_strMm}, &ModelLimits::m_nLeftMarginMin, &ModelLimits::m_nLeftMarginMax},
    {IDC_CALIB_TOP_MARGIN, {g_strTopMargin}, []() -> int& { return Calibration(&CalibrationTabValues::m_nCalibTopMargin); },
     0, 0, 1, {g_strMm}, &ModelLimits::m_nTopMarginMin, &ModelLimits::m_nTopMarginMax},
    {IDC_CALIB_RIGHT_MARGIN, {g_strRightMargin},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nCalibRightMargin); }, 0, 2000, 0, {g_strMm}},
    {IDC_CALIB_DROP, {g_strCalibrationDropSize},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nCalibDropSize); }, 1, 3, 0, {}},
    {IDC_CALIB_FREQ_600_NORMAL, {g_strCarriageSpeed},
     []() -> int& { return MainSetting(&MainDialogSettings::m_nPrintFrequency600DPINormal); }, 1000, 30000, 0, kHz},
    {IDC_CALIB_FREQ_600_NORMAL + 1, {g_strCarriageSpeed},
     []() -> int& { return MainSetting(&MainDialogSettings::m_nPrintFrequency600DPIInterleave); }, 1000, 30000, 0, kHz},
    {IDC_CALIB_FREQ_600_NORMAL + 2, {g_strCarriageSpeed},
     []() -> int& { return MainSetting(&MainDialogSettings::m_nPrintFrequency900DPINormal); }, 1000, 30000, 0, kHz},
    {IDC_CALIB_FREQ_600_NORMAL + 3, {g_strCarriageSpeed},
     []() -> int& { return MainSetting(&MainDialogSettings::m_nPrintFrequency900DPIInterleave); }, 1000, 30000, 0, kHz},
    {IDC_CALIB_FEEDING_SPEED, {g_strFeedSpeed},
     []() -> int& { return MainSetting(&MainDialogSettings::m_nFeedingMoveSpeed); }, 10, 300, 0, kMmPerSec},
    {IDC_CALIB_CARR_ACCEL, {nullptr, "Carriage - Acceleration Time"},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nCarrAccelTime); }, 100, 2000, 0, kMs},
    {IDC_CALIB_CARR_ACCEL + 1, {nullptr, "Carriage - Deceleration Time"},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nCarrDecelTime); }, 100, 2000, 0, kMs},
    {IDC_CALIB_CARR_ACCEL + 2, {nullptr, "Feed - Acceleration Time"},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nFeedAccelTime); }, 100, 2000, 0, kMs},
    {IDC_CALIB_FEED_DECEL, {nullptr, "Feed - Deceleration Time"},
     []() -> int& { return Calibration(&CalibrationTabValues::m_nFeedDecelTime); }, 100, 2000, 0, kMs},
};
// clang-format on

const ValueButton* FindValueButton(UINT nID)
{
    // An id without a row gives null, and callers must check for it: the message map's range from
    // 1153 to 1169 also spans 1165 and 1166, which are no value buttons.
    for (const ValueButton& b : kValueButtons)
        if (b.nID == nID)
            return &b;
    return nullptr;
}

CString ValueText(const ValueButton& b)
{
    CString str;
    // Dividing by 10.0 and not by 10 keeps the decimal: 125 becomes "12.5", where an integer
    // division would lose the 5.
    if (b.nDecimals == 1)
        str.Format("%.1f", b.pfnValue() / 10.0);
    else
        str.Format("%d", b.pfnValue());
    return str;
}

} // namespace

CCalibrationTab::CCalibrationTab(CWnd* pParent) : CScreenPage(IDD_CALIBRATION_TAB, pParent)
{
}

const MessageMap* CCalibrationTab::GetMessageMap() const
{
    // Built once, at the first call, on top of the base page's map. C-Speed and the left margin
    // have entries of their own ahead of the range that also covers their ids, and the order
    // matters: C-Speed needs its own handler to tell the print tab.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedCalibTable>(IDC_CALIB_TABLE),
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedFactorySet>(IDC_CALIB_FACTORY_SET),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedGapSet>(IDC_CALIB_GAP_SET),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedCarriageRelease>(IDC_CALIB_CARRIAGE_RELEASE),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedHeadUpDown>(IDC_CALIB_HEAD_UP_DOWN),
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedFeedFileLoad>(IDC_CALIB_FEED_FILE_LOAD),
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedFeedCompView>(IDC_CALIB_FEED_COMP_VIEW),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedSetFrequency>(IDC_CALIB_SET_FREQUENCY),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedMotionDefault>(IDC_CALIB_MOTION_DEFAULT),
        ON_CONTROLLER_CLICKED<&CCalibrationTab::OnBnClickedSetMotion>(IDC_CALIB_SET_MOTION),
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedCSpeed>(IDC_CALIB_C_SPEED),
        ON_BN_CLICKED<&CCalibrationTab::OnBnClickedLeftMargin>(IDC_CALIB_LEFT_MARGIN),
        // The other value buttons; Default and SET within the range are matched above.
        ON_CONTROL_RANGE<&CCalibrationTab::OnBnClickedValue>(BN_CLICKED, IDC_CALIB_C_SPEED, IDC_CALIB_RIGHT_MARGIN),
        ON_NOTIFY<&CCalibrationTab::OnTcnSelchangeSubTab>(TCN_SELCHANGE, IDC_CALIB_SUB_TAB),
        ON_MESSAGE<&CCalibrationTab::OnJogReverse>(WM_CALIB_JOG_REVERSE),
        ON_MESSAGE<&CCalibrationTab::OnJogReverseStop>(WM_CALIB_JOG_REVERSE_STOP),
        ON_MESSAGE<&CCalibrationTab::OnJogForward>(WM_CALIB_JOG_FORWARD),
        ON_MESSAGE<&CCalibrationTab::OnJogForwardStop>(WM_CALIB_JOG_FORWARD_STOP),
    });
    return &map;
}

void CCalibrationTab::DoDataExchange(CDataExchange* pDX)
{
    CScreenPage::DoDataExchange(pDX);
    // Ties m_ctrlSubTab to the control created from the template; until this has run, LayoutPages
    // has no tab control to fill.
    DDX_Control(pDX, IDC_CALIB_SUB_TAB, m_ctrlSubTab);
}

BOOL CCalibrationTab::OnInitDialog()
{
    // The base call comes first because it is what triggers DoDataExchange, and LayoutPages needs
    // the tab control bound there.
    CScreenPage::OnInitDialog();
    CalibrationTabValues& values = Host().CalibrationTab();
    // The right margin starts at 0 whenever the page is created, whatever the host held before. It
    // is set ahead of RefreshValues so that the button shows it.
    values.m_nCalibRightMargin = 0;
    LayoutPages(false);
    values.m_bCalibPauseReq = 0;
    values.m_bCalibCancelReq = 0;
    RefreshValues();
    return TRUE;
}

void CCalibrationTab::LayoutPages(bool bRefreshOnly)
{
    const TextTable captions[] = {g_strUser, g_strFactory1, g_strFactory2};
    // Read before DeleteAllItems, which takes the selection away with the items; the refresh path
    // puts it back below.
    const int nSelected = m_ctrlSubTab.GetCurSel();
    m_ctrlSubTab.DeleteAllItems();
    for (int k = 0; k < 3; ++k)
        m_ctrlSubTab.InsertItem(k, captions[k][g_nLanguage]);
    if (bRefreshOnly) {
        m_ctrlSubTab.SetCurSel(nSelected);
        // The refresh path ends here since the pages already have their windows. Passing false a
        // second time would try to create them again.
        return;
    }
    CRect rc;
    m_ctrlSubTab.GetClientRect(&rc);
    CDialog* const pages[] = {&m_pageUser, &m_pageFactory, &m_pageFactory2};
    for (CDialog* pPage : pages) {
        pPage->Create(pPage->GetTemplateID(), &m_ctrlSubTab);
        // A client area of 500 by 300 gives a page of 490 by 259 at (5, 36), with 5 pixels left to
        // the right and below. Only the user page starts visible.
        pPage->SetWindowPos(nullptr, kPageLeft, kPageTop, rc.Width() - kPageWidthLess, rc.Height() - kPageHeightLess,
                            SWP_NOZORDER | (pPage == &m_pageUser ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // Must name the page made visible above, because the next switch hides whatever m_pCurPage
    // points to.
    m_pCurPage = &m_pageUser;
    m_ctrlSubTab.SetItemSize(CSize(kSubTabItemWidth, kSubTabItemHeight));
}

void CCalibrationTab::RefreshValues()
{
    for (const ValueButton& b : kValueButtons)
        SetDlgItemText(static_cast<int>(b.nID), ValueText(b));
}

void CCalibrationTab::OnSubTabChanged()
{
    // The handle check covers a page whose window does not exist.
    if (m_pCurPage && m_pCurPage->GetSafeHwnd())
        m_pCurPage->ShowWindow(SW_HIDE);
    m_pCurPage = nullptr;
    int nSelected = m_ctrlSubTab.GetCurSel();
    // The factory pages print patterns of their own: not while a print-tab job runs.
    if (nSelected != kUserPage && Host().PrintTab().m_bPrintRunning == 1) {
        // The selection is moved back as well, so the highlighted sub-tab agrees with the user
        // page shown in place of the refused one.
        m_ctrlSubTab.SetCurSel(kUserPage);
        nSelected = kUserPage;
    }
    // An index that is neither factory page, including -1 for no selection, falls to the user
    // page. The casts are needed because the page classes are different types and the conditional
    // operator wants a common one.
    CWnd* pPage = nSelected == kFactoryPage    ? static_cast<CWnd*>(&m_pageFactory)
                  : nSelected == kFactoryPage2 ? static_cast<CWnd*>(&m_pageFactory2)
                                               : static_cast<CWnd*>(&m_pageUser);
    pPage->ShowWindow(SW_SHOW);
    m_pCurPage = pPage;
}

// Unlike OnSubTabChanged, this asks neither for the selection nor for a running print job; a
// caller that cares must check first.
void CCalibrationTab::ShowSubPage(CWnd* pPage)
{
    if (m_pCurPage && m_pCurPage->GetSafeHwnd())
        m_pCurPage->ShowWindow(SW_HIDE);
    if (pPage->GetSafeHwnd())
        pPage->ShowWindow(SW_SHOW);
    // Recorded even when pPage has no window yet. The next OnSubTabChanged hides this page through
    // it, even if it is none of the three sub-pages.
    m_pCurPage = pPage;
}

void CCalibrationTab::OnTcnSelchangeSubTab(NMHDR*, LRESULT* pResult)
{
    OnSubTabChanged();
    *pResult = 0;
}

// The page opens on the user sub-page each time, with captions read anew because the settings can
// change while another tab is in front. The selection must be set before OnSubTabChanged, which
// reads it, and the direct call is needed since setting a selection in code sends no
// TCN_SELCHANGE.
void CCalibrationTab::OnTabActivated()
{
    RefreshValues();
    m_ctrlSubTab.SetCurSel(kUserPage);
    OnSubTabChanged();
}

void CCalibrationTab::OnLanguageChanged()
{
    // True recaptions the sub-tabs and keeps the page windows and the selected sub-tab.
    LayoutPages(true);
    RefreshValues();
}

// Opens the key pad on the setting behind button nID. The key pad gets the address of the setting
// itself, so there is no step here that copies a result back.
void CCalibrationTab::OnBnClickedValue(UINT nID)
{
    const ValueButton* pButton = FindValueButton(nID);
    if (!pButton)
        return;
    const ModelLimits& limits = Host().Limits();
    // The model's limits are read at each press. F-Speed has none and gets its fixed 10 to 300,
    // while the top margin gets the minimum and maximum of the host's current limits.
    const int nMin = pButton->pMin ? limits.*pButton->pMin : pButton->nMin;
    const int nMax = pButton->pMax ? limits.*pButton->pMax : pButton->nMax;
    // A value typed here changes the setting in memory only; the next save keeps it.
    Host().KeyPadInput(pButton->title.Get(), &pButton->pfnValue(), nMin, nMax, GetDlgItem(static_cast<int>(nID)),
                       pButton->unit.Get(), pButton->nDecimals);
}

void CCalibrationTab::OnBnClickedCSpeed()
{
    OnBnClickedValue(IDC_CALIB_C_SPEED);
    // The result of the key pad is not looked at, so the print tab is told after each press, even
    // if the value stayed the same.
    Host().PrintTabSpeedChanged();
}

// The range entry would lead to the same call; this public method gives callers outside the page a
// way in, since OnBnClickedValue is protected.
void CCalibrationTab::OnBnClickedLeftMargin()
{
    OnBnClickedValue(IDC_CALIB_LEFT_MARGIN);
}
