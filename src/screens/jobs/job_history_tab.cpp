#include "screens/jobs/job_history_tab.h"

#include "platform/data_exchange.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/notifications.h"
#include "platform/record_file.h"
#include "screens/host/csv_export.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/job_panels.h"
#include "screens/jobs/job_texts.h"
#include "screens/jobs/rtl_file_information.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <algorithm>

namespace {

// Labels and groups whose texts come from the caption table.
constexpr UINT IDC_TOTAL_LABEL = 1774;
constexpr UINT IDC_RTL_INFORMATION_GROUP = 1401;
constexpr UINT IDC_NAME_LABEL = 1733;
constexpr UINT IDC_MEMO_LABEL = 1756;
constexpr UINT IDC_PRINT_SET_GROUP = 1764;
constexpr UINT IDC_REPEAT_LABEL = 1765;
constexpr UINT IDC_PRINTED_LENGTH_LABEL = 1775;
constexpr UINT IDC_PRINTED_DATE_LABEL = 1776;

// The details panel's values.
constexpr UINT IDC_NAME = 1187;
constexpr UINT IDC_MEMO = 1603;
constexpr UINT IDC_DPI_ACROSS = 1604;
constexpr UINT IDC_DPI_ALONG = 1605;
constexpr UINT IDC_RASTER_WIDTH = 1606;
constexpr UINT IDC_RASTER_HEIGHT = 1607;
constexpr UINT IDC_FILE_SIZE = 1608;
constexpr UINT IDC_IMAGE_SIZE = 1609;
constexpr UINT IDC_PRINTED_LENGTH = 1610;
constexpr UINT IDC_SPECIFIED_WIDTH = 1611;
constexpr UINT IDC_SPECIFIED_LENGTH = 1612;
constexpr UINT IDC_DOT_TYPE = 1613;
constexpr UINT IDC_PRINTED_DATE = 1616;
constexpr UINT IDC_THUMBNAIL = 1163;
constexpr UINT IDC_COUNTER = 1018;
constexpr UINT IDC_LENGTH = 1019;
constexpr UINT IDC_MAIN = 1006;
constexpr UINT IDC_SUB = 1614;
constexpr UINT IDC_MARGIN = 1169;
constexpr UINT IDC_DIRECTION = 1615;
constexpr UINT IDC_PRINT_MODE = 1138;
constexpr UINT IDC_COLOR_BAND = 1012;
constexpr UINT IDC_LOCATION = 1013;

// The text values of the panel, emptied when no record is shown.
// clang-format off
constexpr UINT kDetailValues[] = {
    IDC_NAME,         IDC_MEMO,      IDC_DPI_ACROSS, IDC_DPI_ALONG,     IDC_RASTER_WIDTH, IDC_RASTER_HEIGHT,
    IDC_FILE_SIZE,    IDC_IMAGE_SIZE, IDC_PRINTED_LENGTH, IDC_SPECIFIED_WIDTH, IDC_SPECIFIED_LENGTH,
    IDC_DOT_TYPE,     IDC_PRINTED_DATE, IDC_MAIN,    IDC_SUB,           IDC_MARGIN,       IDC_DIRECTION,
    IDC_PRINT_MODE,   IDC_COLOR_BAND, IDC_LOCATION,
};
// clang-format on
constexpr UINT kListButtons[] = {IDC_HISTORY_DELETE_ALL, IDC_HISTORY_DELETE, IDC_HISTORY_EXPORT};

constexpr int kRowHeightPixels = 30;
// Header clicks on these columns ("No." and "Printed Date") turn the order round.
constexpr int kOrderColumns[] = {0, 3};

std::vector<DialogControl> JobHistoryTabControls()
{
    std::vector<DialogControl> c = {
        // The history, one row selectable, so that the row shown selected is the one record
        // Delete removes; the total and the file's buttons below it.
        CONTROL("", IDC_HISTORY_LIST, ControlClass::ListView,
                LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 5, 5, 335, 148),
        PanelLabel(IDC_TOTAL_LABEL, 5, 159, 100),
        EDITTEXT(IDC_HISTORY_TOTAL, 106, 159, 36, 13, ES_READONLY | ES_CENTER),
        PUSHBUTTON("", IDC_HISTORY_EXPORT, 148, 157, 62, 18),
        PUSHBUTTON("", IDC_HISTORY_DELETE, 213, 157, 62, 18),
        PUSHBUTTON("", IDC_HISTORY_DELETE_ALL, 278, 157, 62, 18),
        // The RTL file information of the record's job, the header read from the job file.
        GROUPBOX("", IDC_RTL_INFORMATION_GROUP, 5, 178, 335, 114),
        PanelLabel(IDC_NAME_LABEL, 11, 189, 78),
        EDITTEXT(IDC_NAME, 90, 189, 94, 13, ES_AUTOHSCROLL | ES_READONLY),
        PanelLabel(IDC_MEMO_LABEL, 11, 204, 78),
        EDITTEXT(IDC_MEMO, 90, 204, 94, 13, ES_AUTOHSCROLL | ES_READONLY),
    };
    AddRtlHeaderRows(c, 219);
    // The preview, centred in a box a little larger than its 218 x 122 pixels.
    c.push_back(
        CONTROL("", IDC_THUMBNAIL, ControlClass::Static, SS_BITMAP | SS_CENTERIMAGE | SS_SUNKEN, 188, 189, 147, 70));
    // The job's print settings as the record keeps them (on buttons that do nothing when
    // pressed), and what was printed.
    c.push_back(GROUPBOX("", IDC_PRINT_SET_GROUP, 345, 0, 206, 222));
    c.push_back(PanelLabel(IDC_REPEAT_LABEL, 351, 11, 84));
    c.push_back(CONTROL("", IDC_COUNTER, ControlClass::Button, BS_AUTOCHECKBOX, 437, 11, 54, 14));
    c.push_back(CONTROL("", IDC_LENGTH, ControlClass::Button, BS_AUTOCHECKBOX, 493, 11, 54, 14));
    short y = AddPrintSetRows(c, 11 + kPrintSetRowPitch);
    c.push_back(PanelLabel(IDC_PRINTED_LENGTH_LABEL, 351, y, 84));
    c.push_back(PanelValue(IDC_PRINTED_LENGTH, 440, y, 107));
    y = static_cast<short>(y + kPrintSetRowPitch);
    c.push_back(PanelLabel(IDC_PRINTED_DATE_LABEL, 351, y, 84));
    c.push_back(PanelValue(IDC_PRINTED_DATE, 440, y, 107));
    return c;
}

const PageTemplateRegistrar kRegisterJobHistoryTab({
    .id = IDD_JOB_HISTORY_TAB,
    .controls = JobHistoryTabControls(),
    .captions = WithRtlFileInformation({
        {IDC_TOTAL_LABEL, g_strTotalNumberHistory},
        {IDC_HISTORY_EXPORT, g_strExport},
        {IDC_HISTORY_DELETE, g_strDelete_2},
        {IDC_HISTORY_DELETE_ALL, g_strDeleteAll},
        {IDC_RTL_INFORMATION_GROUP, g_strRtlFileInformation_2},
        {IDC_NAME_LABEL, g_strJobName_2},
        {IDC_MEMO_LABEL, g_strMemo_2},
        {IDC_PRINTED_LENGTH_LABEL, g_strPrintedLength_2},
        {IDC_PRINTED_DATE_LABEL, g_strPrintedDate_2},
    }),
});

// clang-format off
const ListColumn kHistoryColumns[kJobHistoryColumns] = {
    {g_strNo_4, 50, LVCFMT_CENTER},
    {g_strJobName, 246},
    {g_strCreationDate, 126},
    {g_strPrintedDate, 126},
    {g_strPrintedLength, 107},
    {g_strResult, 83},
    {g_strProgress, 73, LVCFMT_CENTER},
    {g_strSpecifiedWidth_2, 120},
    {g_strSpecifiedLength_2, 125},
    {g_strMemo, 150},
};
// clang-format on

CJobHistoryFile& HistoryFile()
{
    return Host().JobHistoryFile();
}

// The whole records of the history file in file order; false when it cannot be opened.
bool ReadHistory(std::vector<JobHistoryRecord>& records)
{
    if (HistoryFile().OpenJobHistoryFile(0) != 0)
        return false;
    records = ReadJobHistoryRecords(HistoryFile().m_pJobHistoryFile);
    HistoryFile().CloseJobHistoryFile();
    return true;
}

// A deletion that could not change the file leaves it as it was, and says so.
void ShowSaveFailure()
{
    AfxMessageBox(CString("File Save Fail : ") + kJobHistoryPath, MB_OK);
}

} // namespace

CJobHistoryTab::CJobHistoryTab(CWnd* pParent) : CScreenPage(IDD_JOB_HISTORY_TAB, pParent)
{
}

const MessageMap* CJobHistoryTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CJobHistoryTab::OnBnClickedDelete>(IDC_HISTORY_DELETE),
        ON_BN_CLICKED<&CJobHistoryTab::OnBnClickedDeleteAll>(IDC_HISTORY_DELETE_ALL),
        ON_BN_CLICKED<&CJobHistoryTab::OnBnClickedExport>(IDC_HISTORY_EXPORT),
        ON_NOTIFY<&CJobHistoryTab::OnLvnItemchangedList>(LVN_ITEMCHANGED, IDC_HISTORY_LIST),
        ON_NOTIFY<&CJobHistoryTab::OnNMCustomdrawList>(NM_CUSTOMDRAW, IDC_HISTORY_LIST),
        ON_NOTIFY<&CJobHistoryTab::OnHdnItemclickList>(HDN_ITEMCLICK, 0),
    });
    return &map;
}

void CJobHistoryTab::DoDataExchange(CDataExchange* pDX)
{
    CScreenPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HISTORY_LIST, m_listHistory);
    DDX_Control(pDX, IDC_THUMBNAIL, m_stcThumbnail);
}

BOOL CJobHistoryTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    m_listHistory.SetupColumns(kHistoryColumns);
    m_listHistory.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A small image of the row's height makes the rows that high.
    m_imgRowHeight.Create(1, kRowHeightPixels, ILC_COLORDDB, 1, 0);
    m_listHistory.SetImageList(&m_imgRowHeight, LVSIL_SMALL);
    m_nSelRow = -1;
    for (const UINT nID : {IDC_COUNTER, IDC_LENGTH})
        GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
    FillList(0);
    return TRUE;
}

void CJobHistoryTab::OnLanguageChanged()
{
    m_listHistory.SetupColumns(kHistoryColumns);
    if (ShowRecord(m_nShownRow) != 0)
        ClearRecordDetails();
}

void CJobHistoryTab::ReloadList()
{
    // The rows may stand for other records now: nothing stays selected.
    m_nSelRow = -1;
    FillList(0);
}

void CJobHistoryTab::FillList(int nRow)
{
    std::vector<JobHistoryRecord> records;
    if (!ReadHistory(records))
        return;
    m_nRecordCount = static_cast<int>(records.size());
    m_nHistoryCount = 0;
    m_listHistory.DeleteAllItems();
    const bool bNewestFirst = m_nJobHistorySort != 0;
    for (int i = 0; i < m_nRecordCount; ++i) {
        const int nIndex = bNewestFirst ? m_nRecordCount - 1 - i : i;
        AddHistoryRow(++m_nHistoryCount, records[static_cast<std::size_t>(nIndex)]);
    }
    CString strTotal;
    strTotal.Format("%d", m_nHistoryCount);
    SetDlgItemText(IDC_HISTORY_TOTAL, strTotal);
    // The row's record is already read: the file is not opened again for it.
    const int nIndex = bNewestFirst ? m_nRecordCount - 1 - nRow : nRow;
    if (nRow >= 0 && nIndex >= 0 && nIndex < m_nRecordCount) {
        ShowRecordDetails(records[static_cast<std::size_t>(nIndex)], 1);
        m_nShownRow = nRow;
    } else if (m_nHistoryCount == 0) {
        ClearRecordDetails();
    }
    for (const UINT nID : kListButtons)
        GetDlgItem(static_cast<int>(nID))->EnableWindow(m_nHistoryCount > 0);
}

void CJobHistoryTab::CountRecords()
{
    m_nRecordCount = 0;
    if (HistoryFile().OpenJobHistoryFile(0) != 0)
        return;
    // From the file's length, without moving to its end: a count never fails with a box.
    m_nRecordCount
        = static_cast<int>(platform::CountWholeRecords(HistoryFile().m_pJobHistoryFile, kJobHistoryRecordSize));
    HistoryFile().CloseJobHistoryFile();
}

int CJobHistoryTab::RecordIndexOfRow(int nRow)
{
    if (m_nJobHistorySort == 0)
        return nRow;
    CountRecords();
    return m_nRecordCount - nRow - 1;
}

int CJobHistoryTab::ShowRecord(int nRow)
{
    const int nIndex = RecordIndexOfRow(nRow);
    if (nIndex < 0 || HistoryFile().OpenJobHistoryFile(0) != 0)
        return -1;
    FILE* fp = HistoryFile().m_pJobHistoryFile;
    JobHistoryRecordImage image{};
    const bool bRead
        = _fseeki64(fp, static_cast<long long>(nIndex) * static_cast<long long>(kJobHistoryRecordSize), SEEK_SET) == 0
          && std::fread(image.data(), 1, image.size(), fp) == image.size();
    HistoryFile().CloseJobHistoryFile();
    if (!bRead)
        return -1;
    ShowRecordDetails(ParseJobHistoryRecord(image.data()), 1);
    m_nShownRow = nRow;
    return 0;
}

void CJobHistoryTab::AddHistoryRow(int nRow, const JobHistoryRecord& record)
{
    // Either way round, the number is the record's place in the file.
    const int nOrdinal = m_nJobHistorySort == 0 ? nRow : m_nRecordCount - nRow + 1;
    const auto texts = JobHistoryRowTexts(nOrdinal, record);
    const int nItem = m_listHistory.InsertItem(nRow - 1, texts[0]);
    for (int c = 1; c < kJobHistoryColumns; ++c)
        m_listHistory.SetItemText(nItem, c, texts[static_cast<std::size_t>(c)]);
}

void CJobHistoryTab::ShowRecordDetails(const JobHistoryRecord& record, int bPicture)
{
    // The job page's panels on the record as a job row; the header is read from its file.
    const JobItem job = JobItemOfHistoryRecord(record);
    const RtlInfoTexts info = MakeRtlInfoTexts(job, g_nUnitSystem);
    const JobSettingsTexts set = MakeJobSettingsTexts(job, g_nUnitSystem);
    CString strPrinted;
    strPrinted.Format("%.2f [m]", record.nPrintedLength / 1000.0);
    const std::pair<UINT, CString> texts[] = {
        {IDC_NAME, record.szFileName},
        {IDC_MEMO, record.szMemo},
        {IDC_PRINTED_LENGTH, strPrinted},
        {IDC_PRINTED_DATE, RecordEndTimeText(record)},
    };
    for (const auto& [nID, strText] : texts)
        SetDlgItemText(static_cast<int>(nID), strText);
    ShowRtlHeaderTexts(*this, info);
    ShowPrintSetTexts(*this, set);
    if (bPicture == 1)
        LoadThumbnail(job.strFilePath);
}

void CJobHistoryTab::ClearRecordDetails()
{
    for (const UINT nID : kDetailValues)
        SetDlgItemText(static_cast<int>(nID), "");
    CheckDlgButton(IDC_COUNTER, BST_UNCHECKED);
    CheckDlgButton(IDC_LENGTH, BST_UNCHECKED);
    m_preview.Clear(m_stcThumbnail);
    m_nShownRow = -1;
}

void CJobHistoryTab::LoadThumbnail(const CString& strJobPath)
{
    m_preview.Show(m_stcThumbnail, strJobPath);
}

void CJobHistoryTab::OnLvnItemchangedList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The record Delete removes is the row the list shows selected, however the selection
    // moved there (a click, the arrows, Home, End, the page keys, a typed character); with
    // none shown selected, none is.
    const int nRow = m_listHistory.GetNextItem(-1, LVNI_SELECTED);
    if (nRow == m_nSelRow)
        return;
    m_nSelRow = nRow;
    if (nRow >= 0)
        ShowRecord(nRow);
}

void CJobHistoryTab::OnNMCustomdrawList(NMHDR* pNMHDR, LRESULT* pResult)
{
    DrawAlternateRows(pNMHDR, pResult);
}

void CJobHistoryTab::OnHdnItemclickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHEADER*>(pNMHDR);
    *pResult = 0;
    if (std::find(std::begin(kOrderColumns), std::end(kOrderColumns), pHeader->iItem) == std::end(kOrderColumns))
        return;
    m_nJobHistorySort = m_nJobHistorySort == 0 ? 1 : 0;
    ReloadList();
}

bool CJobHistoryTab::RewriteWithout(int nIndex)
{
    if (HistoryFile().OpenJobHistoryFile(0) != 0)
        return false;
    FILE* fpHistory = HistoryFile().m_pJobHistoryFile;
    // The file is replaced only when every kept record was written; a piece shorter than a
    // record at its end is not one and is left out.
    const bool bReplaced = platform::WriteFileAtomic(kJobHistoryPath, [&](FILE* fp) {
        m_pSaveAsFile = fp;
        int nRecord = 0;
        bool bWritten = true;
        platform::ForEachWholeRecord(fpHistory, kJobHistoryRecordSize, [&](const BYTE* pRecord) {
            if (nRecord++ != nIndex)
                bWritten = std::fwrite(pRecord, kJobHistoryRecordSize, 1, fp) == 1 && bWritten;
        });
        m_pSaveAsFile = nullptr; // the writer closes it
        return bWritten && !std::ferror(fpHistory);
    });
    HistoryFile().CloseJobHistoryFile();
    return bReplaced;
}

void CJobHistoryTab::OnBnClickedDelete()
{
    // Only a record the operator selected in the list as it stands is ever deleted.
    if (m_nSelRow < 0 || m_nSelRow >= m_nHistoryCount)
        return;
    if (!AskYesNo(CString("\r\n\r\n") + g_strJobHistoryDelete[g_nLanguage]))
        return;
    if (!RewriteWithout(RecordIndexOfRow(m_nSelRow))) {
        ShowSaveFailure();
        return;
    }
    ReloadList();
    m_listHistory.SetFocus();
}

void CJobHistoryTab::OnBnClickedDeleteAll()
{
    if (!AskYesNo(CString("\r\n\r\n") + g_strJobHistoryDeleteAll[g_nLanguage]))
        return;
    if (HistoryFile().ClearJobHistoryFile() != 0) {
        ShowSaveFailure();
        return;
    }
    ReloadList();
}

void CJobHistoryTab::OnBnClickedExport()
{
    if (!ChooseCsvExportPath(m_strExportPath))
        return;
    if (ExportToFile() == 0)
        AfxMessageBox("Export OK.", MB_OK);
}

int CJobHistoryTab::ExportToFile()
{
    return WriteCsvExport(m_strExportPath, [this](FILE* fp) {
        m_pExportFile = fp;
        const bool bWritten = ExportCsv() == 0;
        m_pExportFile = nullptr; // the export's writer closes it
        return bWritten;
    });
}

int CJobHistoryTab::ExportCsv()
{
    std::vector<JobHistoryRecord> records;
    if (!ReadHistory(records))
        return -1;
    bool bWritten = std::fputs(kJobHistoryCsvHeader, m_pExportFile) >= 0;
    int nOrdinal = 0;
    for (const JobHistoryRecord& record : records)
        bWritten = std::fputs(JobHistoryCsvLine(++nOrdinal, record), m_pExportFile) >= 0 && bWritten;
    return bWritten ? 0 : -1;
}
