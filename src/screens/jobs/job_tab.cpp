/*
 * Runs the job page: it lists the job table, shows the selected job in the information and
 * settings panels, and turns button presses into edits, orders, searches and deletions. A
 * selection goes through ActivateRow, after which the panels and the settings handlers work on
 * m_selJob, while the list is drawn from g_arrJobTable. Settings edits therefore reach the list
 * only once Job Setting stores them. m_nSelRow ties the list's marked row to the job acted on,
 * with -1 for none. While m_bJobActive is set, moving the selection changes the mark but not the
 * panels.
 */
#include "screens/jobs/job_tab.h"

#include "platform/bitmap.h"
#include "platform/message_box.h"
#include "platform/data_exchange.h"
#include "platform/messages.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/job_panels.h"
#include "screens/jobs/job_texts.h"
#include "screens/jobs/job_thumbnail.h"
#include "screens/jobs/rtl_file_information.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"
#include "screens/input/select_choices.h"

namespace {

// Labels and fixed captions of the page; their texts come from the caption table.
constexpr UINT IDC_JOB_COUNT_LABEL = 1734;
constexpr UINT IDC_RTL_INFORMATION_GROUP = 1732;
constexpr UINT IDC_JOB_NAME_LABEL = 1733;
constexpr UINT IDC_JOB_MEMO_LABEL = 1756;
constexpr UINT IDC_JOB_STATUS_LABEL = 1757;
constexpr UINT IDC_PRINT_SET_GROUP = 1764;
constexpr UINT IDC_REPEAT_LABEL = 1765;

// The header information statics (across resolution) to the dot type, emptied without a job.
constexpr UINT IDC_DPI_ACROSS = 1604;
// ShowNoSelection walks every ID from IDC_DPI_ACROSS up to this one, so the range must hold
// nothing but texts that may be emptied.
constexpr UINT IDC_DOT_TYPE = 1613;

constexpr int kRowHeightPixels = 30;

std::vector<DialogControl> JobTabControls()
{
    std::vector<DialogControl> c = {
        // The list and the search.
        PanelLabel(IDC_JOB_COUNT_LABEL, 5, 6, 96),
        EDITTEXT(IDC_JOB_COUNT, 103, 5, 40, 14, ES_READONLY | ES_RIGHT),
        PUSHBUTTON("", IDC_JOB_SEARCH, 270, 3, 70, 18),
        CONTROL("", IDC_JOB_LIST, ControlClass::ListView,
                LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 5, 24, 335, 148),
        // The RTL file information: the name and memo that Job Setting reads, the header.
        GROUPBOX("", IDC_RTL_INFORMATION_GROUP, 5, 175, 335, 117),
        PanelLabel(IDC_JOB_NAME_LABEL, 11, 185, 78),
        EDITTEXT(IDC_JOB_NAME, 90, 185, 94, 13, ES_AUTOHSCROLL),
        PanelLabel(IDC_JOB_MEMO_LABEL, 11, 200, 78),
        EDITTEXT(IDC_JOB_MEMO, 90, 200, 94, 13, ES_AUTOHSCROLL),
        PanelLabel(IDC_JOB_STATUS_LABEL, 11, 214, 78),
        PanelValue(IDC_JOB_STATUS, 90, 214, 94),
    };
    // The shared helpers append their own rows, which is why the controls are built in a vector at
    // run time and not in a fixed table.
    AddRtlHeaderRows(c, 226);
    // The preview, centred in a box a little larger than its 218 x 122 pixels.
    c.push_back(CONTROL("", IDC_JOB_THUMBNAIL, ControlClass::Static, SS_BITMAP | SS_CENTERIMAGE | SS_SUNKEN, 188, 185,
                        147, 70));
    // The print settings of the working copy.
    c.push_back(GROUPBOX("", IDC_PRINT_SET_GROUP, 345, 0, 206, 196));
    c.push_back(PanelLabel(IDC_REPEAT_LABEL, 351, 11, 84));
    // WS_GROUP opens the radio group and the Length button below joins it, so checking one clears
    // the other.
    c.push_back(CONTROL("", IDC_JOB_COUNTER, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, 437, 11, 54, 14));
    c.push_back(CONTROL("", IDC_JOB_LENGTH, ControlClass::Button, BS_AUTORADIOBUTTON, 493, 11, 54, 14));
    AddPrintSetRows(c, 11 + kPrintSetRowPitch);
    // The order and the job files; Print starts the ordered jobs.
    c.push_back(PUSHBUTTON("", IDC_JOB_ORDER, 345, 201, 101, 24));
    c.push_back(PUSHBUTTON("", IDC_JOB_SETTING, 450, 201, 101, 24));
    c.push_back(PUSHBUTTON("", IDC_JOB_ALL_CLEAR_ORDER, 345, 229, 101, 24));
    c.push_back(PUSHBUTTON("", IDC_JOB_DELETE, 450, 229, 101, 24));
    c.push_back(PUSHBUTTON("", IDC_JOB_PRINT, 345, 259, 206, 32));
    return c;
}

// Constructing this object hands the template and captions over during static initialisation;
// nothing else in the file refers to it.
const PageTemplateRegistrar kRegisterJobTab({
    .id = IDD_JOB_TAB,
    .controls = JobTabControls(),
    .captions = WithRtlFileInformation({
        {IDC_JOB_COUNT_LABEL, g_strTotalNumberJobs},
        {IDC_JOB_SEARCH, g_strSearch},
        {IDC_JOB_PRINT, g_strPrint_2},
        {IDC_JOB_ORDER, g_strOrder},
        {IDC_JOB_ALL_CLEAR_ORDER, g_strAllClearOrder},
        {IDC_JOB_DELETE, g_strDelete_2},
        {IDC_JOB_SETTING, g_strJobSetting},
        {IDC_RTL_INFORMATION_GROUP, g_strRtlFileInformation_2},
        {IDC_JOB_NAME_LABEL, g_strJobName_2},
        {IDC_JOB_MEMO_LABEL, g_strMemo_2},
        {IDC_JOB_STATUS_LABEL, g_strStatus_2},
    }),
});

// The order must match the texts JobListRowTexts returns, because ShowRowTexts puts text c into
// column c.
const ListColumn kJobColumns[kJobListColumns] = {
    {g_strNo_4, 50, LVCFMT_CENTER},
    {g_strJobName, 246},
    {g_strCreationDate, 126},
    {g_strModifiedDate, 126},
    {g_strStatus, 78},
    {g_strOrder, 50, LVCFMT_CENTER},
    {g_strProgress, 73, LVCFMT_CENTER},
    {g_strWidthM, 78},
    {g_strLengthM, 83},
    {g_strMemo, 150},
};
// These are zero-based positions in kJobColumns and must move with their columns, or
// ShowOrderColumns overwrites the wrong cells.
constexpr int kStatusColumn = 4;
constexpr int kOrderColumn = 5;

// The buttons that edit the working copy.
constexpr UINT kSettingButtons[] = {
    IDC_JOB_COUNTER,   IDC_JOB_LENGTH,     IDC_JOB_MAIN,       IDC_JOB_SUB,      IDC_JOB_MARGIN,
    IDC_JOB_DIRECTION, IDC_JOB_PRINT_MODE, IDC_JOB_COLOR_BAND, IDC_JOB_LOCATION,
};
// Order, All Clear Order, Delete, Print and Job Setting: off while nothing is listed.
constexpr UINT kListButtons[]
    = {IDC_JOB_ORDER, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_DELETE, IDC_JOB_PRINT, IDC_JOB_SETTING};

void ShowFolderMessage(const char* const* pszText)
{
    AfxMessageBox(CString("[D:\\PX-7362\\RIPFILE] - ") + pszText[g_nLanguage], MB_OK);
}

} // namespace

CJobTab::CJobTab(CWnd* pParent) : CScreenPage(IDD_JOB_TAB, pParent)
{
}

const MessageMap* CJobTab::GetMessageMap() const
{
    // The map is built on the first call and kept. It extends the base page's map, so the base
    // entries are carried along.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CJobTab::OnBnClickedSearch>(IDC_JOB_SEARCH),
        ON_BN_CLICKED<&CJobTab::OnBnClickedJobSetting>(IDC_JOB_SETTING),
        ON_BN_CLICKED<&CJobTab::OnBnClickedOrder>(IDC_JOB_ORDER),
        ON_BN_CLICKED<&CJobTab::OnBnClickedAllClearOrder>(IDC_JOB_ALL_CLEAR_ORDER),
        ON_BN_CLICKED<&CJobTab::OnBnClickedDelete>(IDC_JOB_DELETE),
        ON_BN_CLICKED<&CJobTab::OnBnClickedPrint>(IDC_JOB_PRINT),
        ON_BN_CLICKED<&CJobTab::OnBnClickedCounter>(IDC_JOB_COUNTER),
        ON_BN_CLICKED<&CJobTab::OnBnClickedLength>(IDC_JOB_LENGTH),
        ON_BN_CLICKED<&CJobTab::OnBnClickedMain>(IDC_JOB_MAIN),
        ON_BN_CLICKED<&CJobTab::OnBnClickedSub>(IDC_JOB_SUB),
        ON_BN_CLICKED<&CJobTab::OnBnClickedMargin>(IDC_JOB_MARGIN),
        ON_BN_CLICKED<&CJobTab::OnBnClickedPrintDirection>(IDC_JOB_DIRECTION),
        ON_BN_CLICKED<&CJobTab::OnBnClickedPrintMode>(IDC_JOB_PRINT_MODE),
        ON_BN_CLICKED<&CJobTab::OnBnClickedColorBand>(IDC_JOB_COLOR_BAND),
        ON_BN_CLICKED<&CJobTab::OnBnClickedLocation>(IDC_JOB_LOCATION),
        ON_NOTIFY<&CJobTab::OnNMClickJobList>(NM_CLICK, IDC_JOB_LIST),
        ON_NOTIFY<&CJobTab::OnLvnItemchangedJobList>(LVN_ITEMCHANGED, IDC_JOB_LIST),
        ON_NOTIFY<&CJobTab::OnNMCustomdrawJobList>(NM_CUSTOMDRAW, IDC_JOB_LIST),
    });
    return &map;
}

void CJobTab::DoDataExchange(CDataExchange* pDX)
{
    CScreenPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_JOB_LIST, m_listJob);
    DDX_Control(pDX, IDC_JOB_THUMBNAIL, m_stcThumbnail);
}

BOOL CJobTab::OnInitDialog()
{
    // The base call must come first: it runs the data exchange that binds m_listJob and
    // m_stcThumbnail, which are used below.
    CScreenPage::OnInitDialog();
    CreateJobSetFolder();
    CloseJobSet();

    m_listJob.SetupColumns(kJobColumns);
    m_listJob.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A small image of the row's height makes the rows that high.
    m_imgRowHeight.Create(1, kRowHeightPixels, ILC_COLORDDB, 1, 0);
    m_listJob.SetImageList(&m_imgRowHeight, LVSIL_SMALL);

    SetDlgItemText(IDC_JOB_COUNT, "");
    for (const UINT nID : kListButtons)
        EnableItem(nID, false);
    EnableItem(IDC_JOB_SEARCH, true);
    m_listJob.EnableWindow(TRUE);
    // The table is blanked before the load, so rows the load does not fill are not left from
    // earlier use.
    ClearJobTable();

    m_nCurOrderNo = 0;
    m_bJobActive = 0;
    m_bJobPaused = 0;
    m_bPausedForAbort = 0;

    LoadJobSet();
    FillJobList();
    SelectFirstJob();
    // Has to follow SelectFirstJob, whose UpdatePrintButton call sets the same button. No row is
    // ordered after a load, so there is nothing to print yet.
    EnableItem(IDC_JOB_PRINT, false);
    g_nCurJobRow = 0;
    // The current-job pointer starts at row 0 even when the list is empty, so it points at a real
    // table entry.
    g_pCurJob = &g_arrJobTable[0];
    return TRUE;
}

void CJobTab::OnDestroy()
{
    CScreenPage::OnDestroy();
    CloseJobSet();
    m_preview.Clear(m_stcThumbnail);
}

void CJobTab::OnLanguageChanged()
{
    // Headings and status texts depend on the language, so the columns are set up again and each
    // row is rewritten before the panels.
    m_listJob.SetupColumns(kJobColumns);
    FillJobList();
    if (m_nSelRow >= 0 && m_nSelRow < m_nJobCount) {
        MarkSelectedRow();
        ShowRtlInfo(m_selJob);
        ShowJobSettings(m_selJob);
    } else {
        ShowNoSelection();
    }
}

void CJobTab::OnTabActivated()
{
    FillJobList();
    // FillJobList has replaced all the items, and the new ones carry no selection, so the
    // remembered row is marked again.
    if (m_nSelRow >= 0 && m_nSelRow < m_nJobCount)
        MarkSelectedRow();
}

CString CJobTab::GetStatusText(int nStatus)
{
    return JobStatusText(nStatus);
}

// ---- the list and the panels ----

void CJobTab::FillJobList()
{
    // Rebuilds the whole list, which drops its selection; callers that want a row marked must do
    // it afterwards.
    m_listJob.DeleteAllItems();
    for (int i = 0; i < m_nJobCount; ++i) {
        m_listJob.InsertItem(i, "");
        ShowRowTexts(i);
    }
    SetDlgItemText(IDC_JOB_COUNT, Formatted("%d", m_nJobCount));
}

void CJobTab::ShowRowTexts(int nRow)
{
    const auto texts = JobListRowTexts(g_arrJobTable[nRow], nRow);
    for (int c = 0; c < kJobListColumns; ++c)
        m_listJob.SetItemText(nRow, c, texts[static_cast<std::size_t>(c)]);
}

void CJobTab::ShowOrderColumns()
{
    // Rewrites two cells in each row instead of refilling the list, so the selection and scroll
    // position survive.
    for (int i = 0; i < m_nJobCount; ++i) {
        m_listJob.SetItemText(i, kStatusColumn, JobRowStatusText(g_arrJobTable[i]));
        m_listJob.SetItemText(i, kOrderColumn, Formatted("%d", g_arrJobTable[i].nOrderNo));
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the job table may change while the box is open
int CJobTab::ShowRtlInfo(JobItem job)
{
    SetDlgItemText(IDC_JOB_MEMO, "");
    RtlInfoTexts t = MakeRtlInfoTexts(job, g_nUnitSystem);
    SetDlgItemText(IDC_JOB_NAME, t.strJobName);
    // A path with an unread header means a real row whose file could not be interpreted. A job
    // with an empty path skips this and keeps the texts it was given.
    if (!t.bHeaderRead && !job.strFilePath.IsEmpty()) {
        // Nothing of an unreadable header is shown as if it were the file's.
        for (CString* pText : {&t.strDpiAcross, &t.strDpiAlong, &t.strWidth, &t.strHeight, &t.strImageSize})
            pText->Empty();
        t.strStatus = JobRowStatusText(job);
    }
    ShowRtlHeaderTexts(*this, t);
    SetDlgItemText(IDC_JOB_STATUS, t.strStatus);
    SetDlgItemText(IDC_JOB_MEMO, t.strMemo);
    return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the job table may change while the dialog is open
int CJobTab::ShowJobSettings(JobItem job)
{
    const JobSettingsTexts t = MakeJobSettingsTexts(job, g_nUnitSystem);
    // Where this file shows both panels, ShowRtlInfo runs first, so this row status is the one
    // that stays in the shared field.
    SetDlgItemText(IDC_JOB_STATUS, JobRowStatusText(job));
    ShowPrintSetTexts(*this, t);
    ShowThumbnail(job.strFilePath);
    return 0;
}

void CJobTab::ShowNoSelection()
{
    ShowJobSettings(m_selJob);
    // The end is included: 1604 to 1613 empties ten fields.
    for (UINT nID = IDC_DPI_ACROSS; nID <= IDC_DOT_TYPE; ++nID)
        SetDlgItemText(static_cast<int>(nID), "");
}

void CJobTab::ShowThumbnail(const CString& strJobPath)
{
    m_preview.Show(m_stcThumbnail, strJobPath);
}

void CJobTab::MarkSelectedRow()
{
    // The single-selection list gives up the row before in the same step.
    m_listJob.SetItemState(m_nSelRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listJob.EnsureVisible(m_nSelRow, FALSE);
}

void CJobTab::EnableItem(UINT nID, bool bEnable)
{
    // An ID without a control on the page gives a null pointer and is passed over.
    if (CWnd* pItem = GetDlgItem(static_cast<int>(nID)))
        pItem->EnableWindow(bEnable ? TRUE : FALSE);
}

void CJobTab::EnableRowButtons(bool bEnable)
{
    EnableItem(IDC_JOB_DELETE, bEnable);
    EnableItem(IDC_JOB_SETTING, bEnable);
    for (const UINT nID : kSettingButtons)
        EnableItem(nID, bEnable);
    // Order is switched off here but not on: enabling it depends on bSettingDone, which SelectJob
    // and ActivateJobRow check themselves.
    if (!bEnable)
        EnableItem(IDC_JOB_ORDER, false);
}

// ---- selection ----

void CJobTab::ClearJobTable()
{
    BlankJobTable();
    ShowNoSelection();
}

void CJobTab::ResetJobList()
{
    SetDlgItemText(IDC_JOB_COUNT, "");
    for (const UINT nID : kListButtons)
        EnableItem(nID, false);
    EnableItem(IDC_JOB_SEARCH, true);
    m_listJob.EnableWindow(TRUE);
    // The table must be blank before the panels and the list are drawn from it.
    BlankJobTable();
    ShowNoSelection();
    FillJobList();
    m_nCurOrderNo = 0;
    g_nCurJobRow = 0;
    g_pCurJob = &g_arrJobTable[0];
}

void CJobTab::SelectFirstJob()
{
    if (m_nJobCount == 0)
        return;
    SelectJob(0);
}

// Selects a row on the program's behalf. Unlike ActivateJobRow, it checks the row, refreshes Print
// and All Clear Order, and marks and focuses the row in the list.
void CJobTab::SelectJob(int nRow)
{
    if (nRow < 0 || nRow >= m_nJobCount)
        return;
    ActivateRow(nRow);
    ShowRtlInfo(m_selJob);
    ShowJobSettings(m_selJob);
    EnableItem(IDC_JOB_ORDER, m_selJob.bSettingDone != 0);
    UpdatePrintButton();
    EnableRowButtons(true);
    EnableItem(IDC_JOB_ALL_CLEAR_ORDER, HasRowAboveStandby());
    MarkSelectedRow();
    m_listJob.SetFocus();
}

// Follows a selection the list already shows, so it leaves the mark and the focus alone. The row
// is not checked here; both callers do that first.
void CJobTab::ActivateJobRow(int nRow)
{
    ActivateRow(nRow);
    ShowRtlInfo(m_selJob);
    ShowJobSettings(m_selJob);
    EnableItem(IDC_JOB_ORDER, m_selJob.bSettingDone != 0);
    EnableRowButtons(true);
}

void CJobTab::OnNMClickJobList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    const int nRow = pItem->iItem;
    // A click beside the rows arrives with item -1 and takes the other branch.
    if (nRow >= 0 && nRow < m_nJobCount) {
        // Set before the row is marked, so that the change notification caused by marking finds
        // the same row and does not activate it a second time.
        m_nSelRow = nRow;
        MarkSelectedRow();
        if (m_bJobActive == 0)
            ActivateJobRow(nRow);
    } else if (m_bJobActive == 0) {
        // Delete keeps acting on the job selected before.
        EnableItem(IDC_JOB_ORDER, false);
        EnableItem(IDC_JOB_SETTING, false);
    }
    *pResult = 0;
}

void CJobTab::OnLvnItemchangedJobList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The job the buttons act on is the row the list shows selected, however the selection
    // moved there (a click, the arrows, Home, End, the page keys, a typed character).
    const int nRow = m_listJob.GetNextItem(-1, LVNI_SELECTED);
    // One move of the selection can raise several notifications, for the row left, the row entered
    // and the focus; those that change nothing stop here.
    if (nRow == m_nSelRow)
        return;
    if (nRow < 0 || nRow >= m_nJobCount) {
        // No row shows selected: no job is the current one.
        m_nSelRow = -1;
        // This also switches Order off, so no row button acts without a current job.
        if (m_bJobActive == 0)
            EnableRowButtons(false);
        return;
    }
    m_nSelRow = nRow;
    if (m_bJobActive == 0)
        ActivateJobRow(nRow);
}

void CJobTab::OnNMCustomdrawJobList(NMHDR* pNMHDR, LRESULT* pResult)
{
    DrawAlternateRows(pNMHDR, pResult);
}

// ---- the search and the job files ----

void CJobTab::OnBnClickedSearch()
{
    // These stay off unless a job is found; SelectJob then turns them on again as the first row
    // allows.
    for (const UINT nID : {IDC_JOB_ORDER, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_DELETE, IDC_JOB_SETTING})
        EnableItem(nID, false);
    const JobSearchOutcome outcome = SearchJobFolder();
    if (m_nJobCount == 0) {
        ResetJobList();
        if (outcome.bFolderMissing)
            ShowFolderMessage(g_strDirectoryDoesNotExist);
        // Follows the folder message too, so a missing folder shows two boxes. The calls below
        // then draw an empty list and select nothing.
        ShowFolderMessage(g_strRtlFileDoesNotExist);
    }
    FillJobList();
    SelectFirstJob();
    UpdatePrintButton();
}

bool CJobTab::Ask(const char* const* pszQuestion)
{
    return AskYesNo(CString("\r\n\r\n") + pszQuestion[g_nLanguage]);
}

void CJobTab::OnBnClickedJobSetting()
{
    if (!Ask(g_strJobSetting_2))
        return;
    CString strName;
    CString strMemo;
    GetDlgItemText(IDC_JOB_NAME, strName);
    GetDlgItemText(IDC_JOB_MEMO, strMemo);
    // Must be read before StoreJobSetting, which can change the count; zero beforehand means the
    // whole table was reloaded.
    const int nLoadedBefore = m_nJobSetCount;
    // Any other result leaves the list, the status and the Order button as they were.
    if (StoreJobSetting(strName, strMemo) != JobSettingResult::kStored)
        return;
    if (nLoadedBefore == 0) {
        // The table came back from the file just written: the list shows it whole.
        FillJobList();
        // The refilled list has lost its mark, unlike in the other branch, where one row is
        // rewritten in place.
        MarkSelectedRow();
    } else {
        ShowRowTexts(m_nSelRow);
    }
    SetDlgItemText(IDC_JOB_STATUS, JobRowStatusText(m_selJob));
    EnableItem(IDC_JOB_ORDER, m_selJob.bSettingDone != 0);
    m_listJob.SetFocus();
}

void CJobTab::OnBnClickedOrder()
{
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return;
    // The result says what becomes of Delete; kUnchanged must not touch the button, hence the test
    // before EnableItem.
    const OrderDeleteButton deleteButton = OrderSelectedJob();
    if (deleteButton != OrderDeleteButton::kUnchanged)
        EnableItem(IDC_JOB_DELETE, deleteButton == OrderDeleteButton::kEnable);
    ShowJobSettings(m_selJob);
    // All rows are refreshed, not only the selected one, so the list agrees with the table after
    // the order change.
    ShowOrderColumns();
    SetDlgItemText(IDC_JOB_STATUS, JobRowStatusText(m_selJob));
    m_listJob.SetFocus();
    // Goes by the number of orders, so the button turns off when the last one is withdrawn.
    EnableItem(IDC_JOB_ALL_CLEAR_ORDER, m_nOrderCount >= 1);
    UpdatePrintButton();
}

void CJobTab::OnBnClickedAllClearOrder()
{
    AllClearOrder();
    EnableItem(IDC_JOB_ALL_CLEAR_ORDER, false);
    // Clearing leaves no orders, so Print goes off directly instead of through UpdatePrintButton.
    EnableItem(IDC_JOB_PRINT, false);
    ShowOrderColumns();
    m_listJob.SetFocus();
    ShowRtlInfo(m_selJob);
    ShowJobSettings(m_selJob);
}

void CJobTab::OnBnClickedDelete()
{
    // Only the job the list shows selected is ever deleted.
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return;
    if (!Ask(g_strJobDelete))
        return;
    DeleteSelectedJobFiles();
    // The table and the list are rebuilt from the folder instead of having one row removed. The
    // selection then falls on the first job, or the empty-folder message appears if none is left.
    OnBnClickedSearch();
    m_listJob.SetFocus();
}

// ---- the settings buttons, on the working copy ----

bool CJobTab::BeginSettingEdit()
{
    // Focus goes back to the list even when the edit is refused, so the arrow keys keep moving the
    // selection.
    m_listJob.SetFocus();
    return m_bJobActive != 1 && m_nSelRow >= 0;
}

// Runs one key pad from limits to redraw. With the main pad in Counter mode, an image 400 mm wide
// and a margin of 50, the limits are 1 and 4; entering 3 stores 3 copies and AfterJobPad sets the
// width to 1200 mm.
void CJobTab::RunJobPad(JobPad pad, UINT nButton)
{
    if (!BeginSettingEdit())
        return;
    const JobPadCall call = PrepareJobPad(pad, m_selJob, g_nUnitSystem);
    // The pad edits a local copy, so a cancelled entry never reaches the job.
    int nValue = call.nValue;
    if (Host().KeyPadInput(call.pszTitle[g_nLanguage], &nValue, call.nMin, call.nMax,
                           GetDlgItem(static_cast<int>(nButton)), call.strUnit, call.nDecimals)
        == IDOK)
        StoreJobPadValue(call, nValue, m_selJob);
    // Stands outside the OK test on purpose of the pad's contract: dependent sizes and the band
    // are brought up to date after a cancel as well.
    AfterJobPad(pad, m_selJob);
    ShowJobSettings(m_selJob);
}

void CJobTab::SetRepeatModeOfSelection(int nRepeatMode)
{
    if (!BeginSettingEdit()) {
        if (m_bJobActive != 1) {
            // The automatic radio button has already checked itself by now. With no job selected,
            // neither mode applies, so both marks are removed.
            CheckDlgButton(IDC_JOB_COUNTER, BST_UNCHECKED);
            CheckDlgButton(IDC_JOB_LENGTH, BST_UNCHECKED);
        }
        return;
    }
    SetRepeatMode(m_selJob, nRepeatMode);
    ShowJobSettings(m_selJob);
}

// clang-format off
void CJobTab::OnBnClickedCounter() { SetRepeatModeOfSelection(0); }
void CJobTab::OnBnClickedLength() { SetRepeatModeOfSelection(1); }
void CJobTab::OnBnClickedMain() { RunJobPad(JobPad::kMain, IDC_JOB_MAIN); }
void CJobTab::OnBnClickedSub() { RunJobPad(JobPad::kSub, IDC_JOB_SUB); }
void CJobTab::OnBnClickedMargin() { RunJobPad(JobPad::kMargin, IDC_JOB_MARGIN); }
void CJobTab::OnBnClickedLocation() { RunJobPad(JobPad::kLocation, IDC_JOB_LOCATION); }
// clang-format on

void CJobTab::OnBnClickedPrintDirection()
{
    if (!BeginSettingEdit())
        return;
    TogglePrintDirection(m_selJob);
    ShowJobSettings(m_selJob);
}

void CJobTab::OnBnClickedPrintMode()
{
    if (!BeginSettingEdit())
        return;
    CSelect12Dlg dlg;
    dlg.m_strTitle = g_strPrintMode[g_nLanguage];
    FillPrintModeChoices(dlg);
    // The choice is read only after OK; a cancel leaves the mode alone and merely redraws the
    // panel.
    if (dlg.DoModal() == IDOK)
        ApplyPrintModeChoice(m_selJob, dlg.m_nSelect);
    ShowJobSettings(m_selJob);
}

void CJobTab::OnBnClickedColorBand()
{
    // Taken before the edit because ApplyColorBandChoice overwrites the flag and needs the old
    // value to go back to.
    const int bPrevious = m_selJob.bColorBand;
    if (!BeginSettingEdit())
        return;
    CSelect2Dlg dlg;
    dlg.m_strTitle = g_strColorBand_2[g_nLanguage];
    FillColorBandChoices(dlg);
    // A cancel becomes -1, since the dialog's own selection must not count as a choice.
    const int nChoice = dlg.DoModal() == IDOK ? dlg.m_nSelect : -1;
    // By the time this returns false the flag is already back to its old value, so the box only
    // informs and offers no Cancel.
    if (!ApplyColorBandChoice(m_selJob, bPrevious, nChoice)) {
        CMessageDlg box;
        box.m_strMessage = g_strMaximumPrintWidthExceeded[g_nLanguage];
        box.m_strOkCaption = g_strOk[g_nLanguage];
        box.m_bEnableCancel = 0;
        box.DoModal();
    }
    // Redrawn on success and refusal alike, because both can change the band position.
    ShowJobSettings(m_selJob);
}
