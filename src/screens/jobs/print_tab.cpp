/*
 * Runs the print page: it edits margins, copies and interleave, hosts the RTL page in an inner tab
 * and keeps the image view window. Values live in two places. The key pads change the page's own
 * members, while g_printTab holds the job's copy, which the sending code reads; SetJobBlock copies
 * the whole set across and TakeMarginsAcross just the left and right margins. m_bPrintRunning and
 * m_bPrintPaused decide whether CreatePages resets the page or preserves a print in progress.
 * SetUiState then locks or frees the controls for each print state.
 */
#include "screens/jobs/print_tab.h"

#include "platform/bitmap.h"
#include "platform/data_exchange.h"
#include "platform/messages.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"
#include "screens/jobs/job_texts.h"
#include "text/texts.h"

namespace {

// With the automatic style the box has already changed its mark when the click handler runs, so
// the handlers read the new state.
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// Labels and units of the parameter area that SetUiState locks with their buttons.
constexpr UINT IDC_LEFT_MARGIN_LABEL = 1396;
constexpr UINT IDC_TOP_MARGIN_LABEL = 1397;
constexpr UINT IDC_RIGHT_MARGIN_LABEL = 1398;
constexpr UINT IDC_LEFT_MARGIN_MM = 1566;
constexpr UINT IDC_TOP_MARGIN_MM = 1567;
constexpr UINT IDC_RIGHT_MARGIN_MM = 1568;
constexpr UINT IDC_BACK_COPY_MARGIN_LABEL = 1185;
constexpr UINT IDC_BACK_COPY_MARGIN_MM = 1186;
constexpr UINT IDC_SIDE_COPY_MARGIN_MM = 1187;

// Controls marked Dynamic start without text. RefreshValues fills the value buttons,
// ShowStartCaption the start button, and DoDataExchange the copy count and the percentage.
const PageTemplateRegistrar kRegisterPrintTab({
    .id = IDD_PRINT_TAB,
    .controls = {
        CONTROL("", IDC_PRINT_INNER_TAB, ControlClass::TabControl, TCS_FIXEDWIDTH | WS_TABSTOP, 5, 5, 300, 286),
        GROUPBOX(g_strPrintMode, 1391, 310, 1, 241, 30),
        CONTROL(g_strInterleave, IDC_PRINT_INTERLEAVE1, ControlClass::Button, kCheckBox, 318, 13, 108, 12),
        CONTROL("Interleave 2", IDC_PRINT_INTERLEAVE2, ControlClass::Button, kCheckBox, 432, 13, 108, 12).Kept(),
        GROUPBOX(g_strParameter, 1392, 310, 33, 241, 64),
        LTEXT(g_strLeftMargin, IDC_LEFT_MARGIN_LABEL, 318, 46, 92, 10),
        PUSHBUTTON("", IDC_PRINT_LEFT_MARGIN, 412, 43, 100, 16).Dynamic(),
        LTEXT("mm", IDC_LEFT_MARGIN_MM, 516, 46, 20, 10).Kept(),
        LTEXT(g_strTopMargin, IDC_TOP_MARGIN_LABEL, 318, 63, 92, 10),
        PUSHBUTTON("", IDC_PRINT_TOP_MARGIN, 412, 60, 100, 16).Dynamic(),
        LTEXT("mm", IDC_TOP_MARGIN_MM, 516, 63, 20, 10).Kept(),
        LTEXT(g_strRightMargin, IDC_RIGHT_MARGIN_LABEL, 318, 80, 92, 10),
        PUSHBUTTON("", IDC_PRINT_RIGHT_MARGIN, 412, 77, 100, 16).Dynamic(),
        LTEXT("mm", IDC_RIGHT_MARGIN_MM, 516, 80, 20, 10).Kept(),
        GROUPBOX(g_strBackCopy, 1393, 310, 99, 119, 60),
        LTEXT("", IDC_PRINT_COPY_COUNT, 316, 114, 40, 10).Dynamic(),
        PUSHBUTTON("", IDC_PRINT_BACK_COPY_NUMBER, 358, 111, 64, 16).Dynamic(),
        LTEXT(g_strMargin, IDC_BACK_COPY_MARGIN_LABEL, 316, 137, 40, 10),
        PUSHBUTTON("", IDC_PRINT_BACK_COPY_MARGIN, 358, 134, 44, 16).Dynamic(),
        LTEXT("mm", IDC_BACK_COPY_MARGIN_MM, 405, 137, 20, 10).Kept(),
        GROUPBOX(g_strSideCopy, 1559, 432, 99, 119, 60),
        PUSHBUTTON("", IDC_PRINT_SIDE_COPY_NUMBER, 438, 111, 106, 16).Dynamic(),
        PUSHBUTTON("", IDC_PRINT_SIDE_COPY_MARGIN, 438, 134, 84, 16).Dynamic(),
        LTEXT("mm", IDC_SIDE_COPY_MARGIN_MM, 525, 137, 20, 10).Kept(),
        GROUPBOX(g_strOperation, 1394, 310, 161, 241, 76),
        PUSHBUTTON("", IDC_PRINT_START, 318, 173, 108, 32).Dynamic(),
        PUSHBUTTON(g_strCancel, IDC_PRINT_CANCEL, 434, 173, 108, 32),
        CONTROL("", IDC_PRINT_PROGRESS, ControlClass::ProgressBar, WS_BORDER, 318, 214, 186, 14),
        LTEXT("", IDC_PRINT_PROGRESS_TEXT, 508, 216, 36, 10).Dynamic(),
        GROUPBOX(g_strEtc, 1395, 310, 239, 241, 53),
        PUSHBUTTON(g_strImageView, IDC_PRINT_IMAGE_VIEW, 318, 252, 108, 30),
        CONTROL(g_strRtlErrorCheck, IDC_RTL_ERROR_CHECK, ControlClass::Button, kCheckBox, 434, 260, 112, 14),
    },
});

// The inner tab's one item and how its page sits in it, in pixels.
constexpr int kPageLeft = 5;
// Top 36 and 41 less in height leave 5 pixels below the page, as left 5 and 10 less in width leave
// 5 on the right. A client area of 600 x 500 gives a page of 590 x 459 that ends at 595 and 495.
constexpr int kPageTop = 36;
constexpr int kPageWidthLess = 10;
constexpr int kPageHeightLess = 41;
constexpr int kInnerTabItemWidth = 100;
constexpr int kInnerTabItemHeight = 32;

// The value buttons, their key pads' titles, units, the page's entries and their ranges. The
// key pad shows the entry with its decimals and refuses a value outside the range.
struct ValuePad {
    UINT nButton;
    TextTable pszTitle;
    TextTable pszUnit;
    // The member of the page that the key pad edits, in the unit its decimals imply: with one
    // decimal it counts tenths of a millimetre.
    int PrintTabValues::*pValue;
    // Functions and not numbers, because the left and top margin limits belong to the host and are
    // fetched each time the pad opens.
    int (*pfnMin)();
    int (*pfnMax)();
    // 1 for the left, top and side copy margins, so the side copy limit of 20000 means 2000.0 mm.
    // 0 for the rest, so the right margin's 2000 is in whole millimetres.
    int nDecimals;
};

// Gives a fixed limit the same function form as the limits asked of the host.
template <int N>
int Limit()
{
    return N;
}

const ValuePad kValuePads[] = {
    {IDC_PRINT_LEFT_MARGIN, g_strLeftMargin, g_strMm, &PrintTabValues::m_nRtlLeftMargin,
     [] { return Host().Limits().m_nLeftMarginMin; }, [] { return Host().Limits().m_nLeftMarginMax; }, 1},
    {IDC_PRINT_TOP_MARGIN, g_strTopMargin, g_strMm, &PrintTabValues::m_nRtlTopMargin,
     [] { return Host().Limits().m_nTopMarginMin; }, [] { return Host().Limits().m_nTopMarginMax; }, 1},
    {IDC_PRINT_RIGHT_MARGIN, g_strRightMargin, g_strMm, &PrintTabValues::m_nRtlRightMargin, Limit<0>, Limit<2000>, 0},
    {IDC_PRINT_BACK_COPY_NUMBER, g_strBackCopyNumber, g_strNo_2, &PrintTabValues::m_nBackCopyNumber, Limit<1>,
     Limit<1000>, 0},
    {IDC_PRINT_BACK_COPY_MARGIN, g_strBackCopyMargin, g_strMm, &PrintTabValues::m_nBackCopyMargin, Limit<0>, Limit<500>,
     0},
    {IDC_PRINT_SIDE_COPY_NUMBER, g_strSideCopyNumber, g_strNo_2, &PrintTabValues::m_nSideCopyNumber, Limit<1>,
     Limit<100>, 0},
    {IDC_PRINT_SIDE_COPY_MARGIN, g_strSideCopyMargin, g_strMm, &PrintTabValues::m_nSideCopyMargin, Limit<0>,
     Limit<20000>, 1},
};

void RunValuePad(CPrintTab& page, UINT nButton)
{
    // The pad works on the page's member, so g_printTab keeps its old value until SetJobBlock or
    // TakeMarginsAcross runs. The texts are picked at the current language on each click.
    for (const ValuePad& pad : kValuePads)
        if (pad.nButton == nButton)
            Host().KeyPadInput(pad.pszTitle[g_nLanguage], &(page.*pad.pValue), pad.pfnMin(), pad.pfnMax(),
                               page.GetDlgItem(static_cast<int>(nButton)), pad.pszUnit[g_nLanguage], pad.nDecimals);
}

// What SetUiState does to the parameter controls of the page and to the main dialog's machine
// buttons in the states 1 idle, 2 printing, 3 paused and 4 stopped: on, off, or left as they are.
enum UiControl : signed char { kOff = 0, kOn = 1, kKeep = -1 };
// One control and its setting in each state. The column is the state less 1, so {kOn, kOff, kOn,
// kOn} is locked while printing and usable when idle, paused or stopped.
struct UiRow {
    UINT nID;
    UiControl state[4];
};
// clang-format off
constexpr UiRow kPageControls[] = {
    {IDC_PRINT_INTERLEAVE1, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_INTERLEAVE2, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_LEFT_MARGIN, {kOn, kOff, kOn, kOn}},
    {IDC_LEFT_MARGIN_LABEL, {kOn, kOff, kOn, kOn}},
    {IDC_LEFT_MARGIN_MM, {kOn, kOff, kOn, kOn}},
    {IDC_PRINT_TOP_MARGIN, {kOn, kOff, kOff, kOn}},
    {IDC_TOP_MARGIN_LABEL, {kOn, kOff, kOff, kOn}},
    {IDC_TOP_MARGIN_MM, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_RIGHT_MARGIN, {kOn, kOff, kOn, kOn}},
    {IDC_RIGHT_MARGIN_LABEL, {kOn, kOff, kOn, kOn}},
    {IDC_RIGHT_MARGIN_MM, {kOn, kOff, kOn, kOn}},
    {IDC_PRINT_BACK_COPY_NUMBER, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_BACK_COPY_MARGIN, {kOn, kOff, kOff, kOn}},
    {IDC_BACK_COPY_MARGIN_LABEL, {kOn, kOff, kOff, kOn}},
    {IDC_BACK_COPY_MARGIN_MM, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_SIDE_COPY_NUMBER, {kOn, kOff, kOff, kOn}},
    {IDC_PRINT_SIDE_COPY_MARGIN, {kOn, kOff, kOff, kOn}},
    {IDC_SIDE_COPY_MARGIN_MM, {kOn, kOff, kOff, kOn}},
};
// clang-format on
constexpr UiRow kMainButtons[] = {
    {1006, {kOn, kOff, kOff, kOn}},   // Belt Cleaning
    {1004, {kOn, kOff, kOn, kOn}},    // Roller Up/Down
    {1009, {kOn, kKeep, kKeep, kOn}}, // Spiral On/Off
    {1617, {kOn, kOff, kOff, kOn}},   // Nozzle Test
    {1011, {kOn, kOff, kOff, kOn}},   // Head Cleaning
    {1013, {kOn, kOff, kOff, kOn}},   // Purge Position
    {1014, {kOn, kOff, kOn, kOn}},    // Head Gap
    {1026, {kOn, kOff, kOff, kOn}},   // Carriage Release
    {1016, {kOn, kOff, kOff, kOn}},   // Belt Home
    {1618, {kOn, kOff, kOff, kOn}},   // Keyboard
};

} // namespace

// Both RTL pages work directly on the file objects inside g_printTab, so a file outlives the
// window of the page that shows it.
CPrintTab::CPrintTab(CWnd* pParent)
    : CScreenPage(IDD_PRINT_TAB, pParent), m_rtlPageC1A(*this, g_printTab.m_ripFileC1A),
      m_rtlPageC1B(*this, g_printTab.m_ripFileC1B)
{
}

CPrintTab::~CPrintTab() = default;

const MessageMap* CPrintTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CPrintTab::OnBnClickedLeftMargin>(IDC_PRINT_LEFT_MARGIN),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedTopMargin>(IDC_PRINT_TOP_MARGIN),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedRightMargin>(IDC_PRINT_RIGHT_MARGIN),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedBackCopyNumber>(IDC_PRINT_BACK_COPY_NUMBER),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedBackCopyMargin>(IDC_PRINT_BACK_COPY_MARGIN),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedSideCopyNumber>(IDC_PRINT_SIDE_COPY_NUMBER),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedSideCopyMargin>(IDC_PRINT_SIDE_COPY_MARGIN),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedInterleave1>(IDC_PRINT_INTERLEAVE1),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedInterleave2>(IDC_PRINT_INTERLEAVE2),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedStart>(IDC_PRINT_START),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedCancel>(IDC_PRINT_CANCEL),
        ON_BN_CLICKED<&CPrintTab::OnBnClickedImageView>(IDC_PRINT_IMAGE_VIEW),
        ON_NOTIFY<&CPrintTab::OnTcnSelchangeTab>(TCN_SELCHANGE, IDC_PRINT_INNER_TAB),
    });
    return &map;
}

void CPrintTab::DoDataExchange(CDataExchange* pDX)
{
    CScreenPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRINT_INNER_TAB, m_ctrlInnerTab);
    DDX_Control(pDX, IDC_PRINT_PROGRESS, m_ctrlProgress);
    // Both texts are bound to the job block and not to members of the page, so UpdateData(FALSE)
    // is enough to show what was last written there.
    DDX_Text(pDX, IDC_PRINT_COPY_COUNT, g_printTab.m_strCopyCount);
    DDX_Text(pDX, IDC_PRINT_PROGRESS_TEXT, g_printTab.m_strProgressPercent);
    // The band engines keep the bar's range and position with the job block.
    if (!pDX->m_bSaveAndValidate && m_ctrlProgress.GetSafeHwnd()) {
        // The range goes first, because a progress bar clamps a position to the range it has at
        // that moment.
        m_ctrlProgress.SetRange32(0, g_printTab.m_nProgressMax);
        m_ctrlProgress.SetPos(g_printTab.m_nProgressPos);
    }
}

BOOL CPrintTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // The margins along and across the feed come from the settings; the rest starts afresh.
    m_nRtlRightMargin = 0;

    m_toolTip.Create(this);
    // In pixels; setting a width also lets a longer tip wrap. The display time below is in
    // milliseconds, so a tip stays for 20 seconds.
    m_toolTip.SetMaxTipWidth(300);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, 20000);
    m_toolTip.SetTipBkColor(RGB(0, 0, 0));
    m_toolTip.SetTipTextColor(RGB(255, 255, 255));
    m_toolTip.AddTool(GetDlgItem(IDC_PRINT_START), "Print Start or Pause");
    m_toolTip.AddTool(GetDlgItem(IDC_PRINT_CANCEL), "Print Cancel");

    // Must be cleared before CreatePages, which would otherwise treat the page as printing and
    // skip its resets.
    m_bPrintRunning = 0;
    m_bPrintPaused = 0;
    m_bPausedForCancel = 0;
    g_nPrintMode = 0;
    m_nBackCopyNumber = 1;
    m_nBackCopyMargin = 0;
    m_nSideCopyNumber = 1;
    m_nSideCopyMargin = 0;
    PrintTabJobValues& job = g_printTab;
    // These feed the bound texts and the progress bar, and the UpdateData calls further down bring
    // them onto the page.
    job.m_strCopyCount = "0 /";
    job.m_bMultiBackCopy = 0;
    job.m_strProgressPercent = "0%";
    job.m_nProgressMax = 100;
    job.m_nProgressPos = 0;

    // The tab control uses this list without owning it, so it is a member that lives as long as
    // the page. It is attached before CreatePages inserts the item that shows icon 0.
    m_imgTab2.Create(kInnerTabIconsBitmap, kInnerTabIconSize, 1, RGB(255, 255, 255));
    m_ctrlInnerTab.SetImageList(&m_imgTab2);
    CreatePages();
    RefreshValues();
    // Created hidden, once; the image view button merely shows it.
    if (!m_dlgImageView.GetSafeHwnd()) {
        m_dlgImageView.Create(IDD_IMAGE_VIEW_DLG, nullptr);
        m_dlgImageView.ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CPrintTab::OnDestroy()
{
    // The view was not created as a child of this page, so it does not go away with it and is
    // destroyed here.
    if (m_dlgImageView.GetSafeHwnd())
        m_dlgImageView.DestroyWindow();
    CScreenPage::OnDestroy();
}

BOOL CPrintTab::PreTranslateMessage(MSG* pMsg)
{
    // The tool tip sees the mouse only through the messages relayed to it, so this comes before
    // the page handles or consumes them.
    m_toolTip.RelayEvent(pMsg);
    return CScreenPage::PreTranslateMessage(pMsg);
}

void CPrintTab::OnLanguageChanged()
{
    // The inner tab's item gets its text when it is inserted, so a new language needs the item
    // built again.
    CreatePages();
    ApplyRtlTabLanguage();
}

void CPrintTab::OnTabActivated()
{
    RefreshValues();
    // C-Speed and F-Speed may have been set on another page meanwhile.
    m_rtlPageC1A.UpdatePrintFreqSpeedTexts();
}

void CPrintTab::CreatePages()
{
    // A print that runs or is paused keeps its flags, its buttons, its file and its readers'
    // options through the rebuild: only its texts change language.
    const bool bPrinting = m_bPrintRunning == 1;
    CRect rc;
    m_ctrlInnerTab.GetClientRect(&rc);
    // Removes the item of the previous build; without this each language change would add another
    // one.
    m_ctrlInnerTab.DeleteAllItems();
    m_ctrlInnerTab.InsertItem(0, g_strColor[g_nLanguage], 0);

    // Only the window is replaced. The page object and its file in g_printTab stay, which lets
    // ShowPrintedFile fill the new window during a print.
    if (m_rtlPageC1A.GetSafeHwnd())
        m_rtlPageC1A.DestroyWindow();
    m_rtlPageC1A.Create(IDD_RTL_COLOR1_TAB, &m_ctrlInnerTab);
    m_rtlPageC1A.SetWindowPos(nullptr, kPageLeft, kPageTop, rc.Width() - kPageWidthLess, rc.Height() - kPageHeightLess,
                              SWP_NOZORDER | SWP_SHOWWINDOW);
    m_pCurPage = &m_rtlPageC1A;
    // Without a print the page starts with no file shown and both files unmirrored. During a print
    // the mirror flags must stay, since they belong to the job being sent.
    if (!bPrinting) {
        m_rtlPageC1A.RefreshTexts();
        for (CRipFile* pRip : {&g_printTab.m_ripFileC1A, &g_printTab.m_ripFileC1B}) {
            pRip->m_bHoriMirror = 0;
            pRip->m_bVertMirror = 0;
        }
    }
    m_ctrlInnerTab.SetItemSize(CSize(kInnerTabItemWidth, kInnerTabItemHeight));

    if (bPrinting) {
        // The start button doubles as pause and resume, so its caption names what the next press
        // does: Resume while paused, Pause while printing.
        ShowStartCaption(m_bPrintPaused == 1 ? g_strResume : g_strPause);
        EnableItem(IDC_PRINT_START, TRUE);
        EnableItem(IDC_PRINT_CANCEL, TRUE);
    } else {
        m_bPrintRunning = 0;
        m_bPrintPaused = 0;
        ShowStartCaption(g_strStart);
        // Start comes on again once the RTL page has opened a file.
        EnableItem(IDC_PRINT_START, FALSE);
        EnableItem(IDC_PRINT_CANCEL, FALSE);
    }

    // Brings the copy count, the percentage and the progress bar back from the job block, so a
    // rebuild during a print shows its current progress.
    UpdateData(FALSE);
    if (!bPrinting)
        for (BYTE& bShow : m_dlgImageView.m_bPaneShow)
            bShow = 0;
    ApplyRtlTabLanguage();
}

void CPrintTab::ApplyRtlTabLanguage()
{
    // The page's bound captions at the current language, then its texts: of the file that
    // prints, or without a file.
    m_rtlPageC1A.ApplyCaptions();
    // The running flag is tested first and covers a paused print too; the paused flag then tells
    // the two states apart.
    if (m_bPrintRunning == 1)
        m_rtlPageC1A.ShowPrintedFile(m_bPrintPaused == 1 ? kPrintUiPaused : kPrintUiPrinting);
    else
        m_rtlPageC1A.RefreshTexts();
}

void CPrintTab::RefreshValues()
{
    // The left and top margins are kept in tenths of a millimetre: 125 shows as 12.5. The right
    // margin is in whole millimetres, so 12 shows as 12.
    SetDlgItemText(IDC_PRINT_LEFT_MARGIN, Formatted("%.1f", m_nRtlLeftMargin / 10.0));
    SetDlgItemText(IDC_PRINT_TOP_MARGIN, Formatted("%.1f", m_nRtlTopMargin / 10.0));
    SetDlgItemText(IDC_PRINT_RIGHT_MARGIN, Formatted("%d", m_nRtlRightMargin));
    CheckDlgButton(IDC_RTL_ERROR_CHECK, m_bRtlFileErrorCheck != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Interleave is kept by the host's print job and not by the page, so a change made elsewhere
    // appears here on the next refresh.
    ShowInterleave(Host().PrintJob().m_nRtlInterleave);
    SetDlgItemText(IDC_PRINT_BACK_COPY_NUMBER, Formatted("%d", m_nBackCopyNumber));
    SetDlgItemText(IDC_PRINT_BACK_COPY_MARGIN, Formatted("%d", m_nBackCopyMargin));
    SetDlgItemText(IDC_PRINT_SIDE_COPY_NUMBER, Formatted("%d", m_nSideCopyNumber));
    SetDlgItemText(IDC_PRINT_SIDE_COPY_MARGIN, Formatted("%.1f", m_nSideCopyMargin / 10.0));
}

// Takes a snapshot of the page's values for one job. Key pad changes made afterwards do not affect
// the job until the values are copied again.
void CPrintTab::SetJobBlock()
{
    PrintTabJobValues& job = g_printTab;
    job.m_nRtlLeftMargin = m_nRtlLeftMargin;
    job.m_nRtlTopMargin = m_nRtlTopMargin;
    job.m_nRtlRightMargin = m_nRtlRightMargin;
    // The colour band margin is sent with the job's print parameters, so one left by an earlier
    // job has to be cleared.
    job.m_nColorBandMargin = 0;
    job.m_nBackCopyNumber = m_nBackCopyNumber;
    job.m_nBackCopyMargin = m_nBackCopyMargin;
    job.m_nSideCopyNumber = m_nSideCopyNumber;
    job.m_dSideCopyNumber = m_nSideCopyNumber;
    job.m_nSideCopyMargin = m_nSideCopyMargin;
    job.m_dSideCopyMargin = m_nSideCopyMargin / 10.0;
    // Millimetres divided by the size of a dot, with the fraction cut off. A stored margin of 100
    // is 10.0 mm, which gives 236 dots at 600 dpi (from 236.2) and 118 at 300 dpi (from 118.1).
    job.m_nSideCopyMarginDots600 = static_cast<int>(job.m_dSideCopyMargin / (25.4 / 600));
    job.m_nSideCopyMarginDots300 = static_cast<int>(job.m_dSideCopyMargin / (25.4 / 300));
    // Whole copies of the file, as it is: no fixed size, no colour band, and no job-list row.
    job.m_bPrintByLength = 0;
    job.m_nWidthLines = 0;
    job.m_nLengthLines = 0;
    // A default row replaces the one a job-list print may have left as current.
    SetCurrentJobRow(JobRowPrintValues{});
}

void CPrintTab::TakeMarginsAcross()
{
    // These two margins are the ones SetUiState leaves open in the paused state.
    // CPrintParamWaitDlg reads them from g_printTab, so they must be copied before it runs for a
    // change made during the pause to reach the controller.
    g_printTab.m_nRtlLeftMargin = m_nRtlLeftMargin;
    g_printTab.m_nRtlRightMargin = m_nRtlRightMargin;
}

void CPrintTab::SetUiState(int nState)
{
    // The state is used as an array index below, so a value outside 1 to 4 is ignored and changes
    // nothing.
    if (nState < kPrintUiIdle || nState > kPrintUiStopped)
        return;
    const std::size_t nColumn = static_cast<std::size_t>(nState - 1);
    // State 2 reads column 1 and locks the whole parameter area; state 3 reads column 2 and frees
    // the left and right margins with their labels and units.
    for (const UiRow& row : kPageControls)
        if (row.state[nColumn] != kKeep)
            EnableItem(row.nID, row.state[nColumn] == kOn ? TRUE : FALSE);
    // The same column applied to the main dialog. Button 1009 is kKeep while printing and paused,
    // so it stays as it was before the print.
    for (const UiRow& row : kMainButtons)
        if (row.state[nColumn] != kKeep)
            Host().EnableMainButton(row.nID, row.state[nColumn] == kOn ? TRUE : FALSE);
}

bool CPrintTab::IsRtlErrorCheckOn() const
{
    // The box on screen decides while it exists; before the window is created the stored setting
    // answers.
    if (GetSafeHwnd() && GetDlgItem(IDC_RTL_ERROR_CHECK))
        return IsDlgButtonChecked(IDC_RTL_ERROR_CHECK) == BST_CHECKED;
    return m_bRtlFileErrorCheck != 0;
}

void CPrintTab::EnableStart(BOOL bEnable)
{
    EnableItem(IDC_PRINT_START, bEnable);
}

void CPrintTab::ShowInterleave(int nInterleave)
{
    if (!GetSafeHwnd())
        return;
    // Any value other than 1 or 2 leaves both boxes empty.
    CheckDlgButton(IDC_PRINT_INTERLEAVE1, nInterleave == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINT_INTERLEAVE2, nInterleave == 2 ? BST_CHECKED : BST_UNCHECKED);
}

int CPrintTab::InterleaveOfBoxes() const
{
    if (!GetSafeHwnd())
        return 0;
    // The first box is asked first, so 1 wins should both be checked. 0 means no interleave, and
    // is also the answer without a window.
    if (IsDlgButtonChecked(IDC_PRINT_INTERLEAVE1) == BST_CHECKED)
        return 1;
    return IsDlgButtonChecked(IDC_PRINT_INTERLEAVE2) == BST_CHECKED ? 2 : 0;
}

void CPrintTab::EnableItem(UINT nID, BOOL bEnable)
{
    // A missing window or control is passed over, so SetUiState and EnableStart may be called
    // before the page is created.
    if (CWnd* pItem = GetSafeHwnd() ? GetDlgItem(static_cast<int>(nID)) : nullptr)
        pItem->EnableWindow(bEnable);
}

void CPrintTab::ShowStartCaption(const char* const* pszCaption)
{
    // The argument is a table with one text for each language, indexed by the current one.
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PRINT_START, pszCaption[g_nLanguage]);
}

// ---- value entry ----

void CPrintTab::OnBnClickedLeftMargin()
{
    RunValuePad(*this, IDC_PRINT_LEFT_MARGIN);
}

void CPrintTab::OnBnClickedTopMargin()
{
    RunValuePad(*this, IDC_PRINT_TOP_MARGIN);
}

void CPrintTab::OnBnClickedRightMargin()
{
    RunValuePad(*this, IDC_PRINT_RIGHT_MARGIN);
}

void CPrintTab::OnBnClickedBackCopyNumber()
{
    RunValuePad(*this, IDC_PRINT_BACK_COPY_NUMBER);
}

void CPrintTab::OnBnClickedBackCopyMargin()
{
    RunValuePad(*this, IDC_PRINT_BACK_COPY_MARGIN);
}

void CPrintTab::OnBnClickedSideCopyNumber()
{
    RunValuePad(*this, IDC_PRINT_SIDE_COPY_NUMBER);
}

void CPrintTab::OnBnClickedSideCopyMargin()
{
    RunValuePad(*this, IDC_PRINT_SIDE_COPY_MARGIN);
}

void CPrintTab::OnBnClickedInterleave1()
{
    const bool bChecked = IsDlgButtonChecked(IDC_PRINT_INTERLEAVE1) == BST_CHECKED;
    // Clicking a checked box clears it and sets 0, so both boxes can be off, unlike a pair of
    // radio buttons.
    Host().PrintJob().m_nRtlInterleave = bChecked ? 1 : 0;
    // Setting a check mark from code sends no click, so the other box's handler does not run and
    // the value just stored stands.
    CheckDlgButton(IDC_PRINT_INTERLEAVE2, BST_UNCHECKED);
}

void CPrintTab::OnBnClickedInterleave2()
{
    const bool bChecked = IsDlgButtonChecked(IDC_PRINT_INTERLEAVE2) == BST_CHECKED;
    Host().PrintJob().m_nRtlInterleave = bChecked ? 2 : 0;
    CheckDlgButton(IDC_PRINT_INTERLEAVE1, BST_UNCHECKED);
}

void CPrintTab::OnBnClickedImageView()
{
    CImageViewDlg& view = m_dlgImageView;
    view.ShowWindow(SW_SHOW);
    const char* const kCaptions[kImageViewPanes] = {"Color", "Unused", "Unused", "Unused"};
    for (int k = 0; k < kImageViewPanes; ++k) {
        view.m_strPaneCaption[k] = kCaptions[k];
        // Pane 0 is the one in use; the frames of the others are greyed.
        view.m_grpPane[k].EnableWindow(k == 0 ? TRUE : FALSE);
    }
    // The captions set in the loop reach the window with this call.
    view.UpdateData(FALSE);
}

void CPrintTab::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    // The inner tab has a single item, so a selection change hides the current page and shows the
    // same one again.
    if (m_pCurPage && m_pCurPage->GetSafeHwnd())
        m_pCurPage->ShowWindow(SW_HIDE);
    m_rtlPageC1A.ShowWindow(SW_SHOW);
    m_pCurPage = &m_rtlPageC1A;
    *pResult = 0;
}
