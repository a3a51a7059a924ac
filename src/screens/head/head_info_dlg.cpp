/*
 * Reads the head records over several ticks, then lists them and lets the operator export them.
 * RunStep sends the request, polls until the controller reports ready, fetches one record per tick
 * and finally fills the list; a failed transaction on the way cancels the dialog. The records stay
 * in the link's reply structure, and both the list and the CSV are formatted from there, so
 * nothing else may overwrite them while the dialog is open.
 */
#include "screens/head/head_info_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "screens/head/head_letters.h"
#include "screens/host/csv_export.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "text/language.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <cstring>

namespace {

constexpr int kHeadInfoRecordLength = 32;
constexpr int kStepRequest = 0;
constexpr int kStepPollReady = 1;
constexpr int kStepRecords = 100;
// RunStep has no case for this value, so later ticks do nothing once the list is filled.
constexpr int kStepShown = 200;

const DialogTemplateRegistrar kRegisterHeadInfo({
    .id = IDD_HEAD_INFO_DLG,
    .captionText = g_strHeadInformation,
    .cx = 500,
    .cy = 190,
    // At 10 points the list shows its seven columns whole and the dialog with its frame fits
    // the 1280 x 1024 panel.
    .pointSize = 10,
    .swallowEnterEscape = true,
    .controls = {
        CONTROL("", IDC_HEAD_INFO_LIST, ControlClass::ListView, LVS_REPORT | WS_BORDER, 6, 6, 488, 150),
        PUSHBUTTON("Export", IDC_HEAD_INFO_EXPORT, 6, 164, 70, 18).Kept(),
        DEFPUSHBUTTON(g_strOk, IDOK, 348, 164, 70, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 424, 164, 70, 18),
    },
});

// Fixed headings, the same in every language, and widths in pixels.
const struct {
    // An entry's index is its column number, so the order must follow the cells of HeadInfoRow:
    // entry 3 heads row[3], the delay selects.
    const char* pszHeading;
    int nWidth;
} kHeadInfoListColumns[kHeadInfoColumns] = {
    {"Head", 60},        {"Serial No.", 100}, {"Adj. Volt", 80},  {"Dly Sel", 80},
    {"Stop Func.", 130}, {"Drive No.", 250},  {"Unit Volt", 250},
};

// Returned by reference: InitSteps clears the link's own reply records through it, and FillList
// and ExportCsv read those same records.
HeadInfoRecord (&Records())[kHeadInfoSlots]
{
    return Link().GetControlTabReplies().m_HeadInfo;
}

const ScreenOpenerRegistrar kRegisterHeadInformationOpener(kHeadInformationOpener, [] {
    CHeadInfoDlg dlg;
    dlg.DoModal();
});
} // namespace

CHeadInfoDlg::CHeadInfoDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_INFO_DLG)
{
}

const MessageMap* CHeadInfoDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadInfoDlg::OnBnClickedExport>(IDC_HEAD_INFO_EXPORT),
    });
    return &map;
}

void CHeadInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches the member to the list control; this must have happened before InitSteps sets the
    // style and inserts the columns.
    DDX_Control(pDX, IDC_HEAD_INFO_LIST, m_listHeadInfo);
}

void CHeadInfoDlg::InitSteps()
{
    m_nReadAddr = REG_HEAD_INFO_RECORD;
    // The address goes up by 4 per record, although each read asks for 32 bytes. With eight heads
    // the last one is at offset 4 * 7 = 28; after it the address stands at offset 32, past
    // m_nLastAddr, and the reading ends.
    m_nLastAddr = REG_HEAD_INFO_RECORD + 4 * (kColourHeads - 1);
    // No record of an earlier reading is ever shown.
    for (HeadInfoRecord& record : Records())
        record = HeadInfoRecord{};
    m_listHeadInfo.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int i = 0; i < kHeadInfoColumns; ++i)
        m_listHeadInfo.InsertColumn(i, kHeadInfoListColumns[i].pszHeading, LVCFMT_LEFT, kHeadInfoListColumns[i].nWidth);
    // OK and Export stay off until the last record has arrived, so a partly read set cannot be
    // exported.
    for (UINT nID : {UINT{IDOK}, IDC_HEAD_INFO_LIST, IDC_HEAD_INFO_EXPORT})
        GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
}

void CHeadInfoDlg::RunStep()
{
    switch (m_nStep) {
    case kStepRequest:
        m_nStep = kStepPollReady;
        if (WriteStart(REG_HEAD_INFO_REQUEST) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    case kStepPollReady:
        // A reply other than 1 leaves the step unchanged, so the next tick asks again; this step
        // sets no limit on the number of polls.
        if (Protocol().ReadRegister(REG_HEAD_INFO_READY, 4) != TRANSACTION_REPLIED)
            OnCancel();
        else if (Link().GetControlTabReplies().m_nHeadInfoReady == 1)
            m_nStep = kStepRecords;
        break;
    case kStepRecords:
        if (Protocol().ReadRegister(static_cast<WORD>(m_nReadAddr), kHeadInfoRecordLength) != TRANSACTION_REPLIED) {
            OnCancel();
            break;
        }
        m_nReadAddr += 4;
        if (m_nReadAddr > m_nLastAddr) {
            m_nStep = kStepShown;
            // The list only displays: it stays disabled.
            for (UINT nID : {UINT{IDOK}, UINT{IDCANCEL}, IDC_HEAD_INFO_EXPORT})
                GetDlgItem(static_cast<int>(nID))->EnableWindow(TRUE);
            FillList();
        }
        break;
    default: break;
    }
}

void CHeadInfoDlg::FormatRow(const char* pszHead, const HeadInfoRecord& record)
{
    // The cells go into a member, which FillList copies to the list before the next head
    // overwrites it.
    m_strCells = FormatHeadInfoRow(pszHead, record);
}

void CHeadInfoDlg::FillList()
{
    const int nKindOfInk = Host().ShipTab().m_nKindOfInk;
    for (int i = 0; i < kColourHeads; ++i) {
        FormatRow(HeadLetter(i, nKindOfInk), Records()[i]);
        // Taking row i out before inserting it keeps one row per head if the list is filled more
        // than once.
        m_listHeadInfo.DeleteItem(i);
        m_listHeadInfo.InsertItem(i, "");
        for (int nColumn = 0; nColumn < kHeadInfoColumns; ++nColumn)
            m_listHeadInfo.SetItemText(i, nColumn, m_strCells[static_cast<std::size_t>(nColumn)]);
    }
}

// Builds the whole text in memory, the header and then one line per head, so that a single fwrite
// count tells whether everything was written; a short count makes the callback return false and
// the result -1.
int CHeadInfoDlg::ExportCsv()
{
    const int nKindOfInk = Host().ShipTab().m_nKindOfInk;
    std::string text = kHeadInfoCsvHeader;
    for (int i = 0; i < kColourHeads; ++i)
        text += HeadInfoCsvLine(HeadLetter(i, nKindOfInk), Records()[i]);
    // A text-mode stream: every line end is written as CR LF.
    const bool bWritten = platform::WriteFileAtomic(
        m_strExportPath, [&](FILE* fp) { return std::fwrite(text.data(), 1, text.size(), fp) == text.size(); }, true);
    return bWritten ? 0 : -1;
}

void CHeadInfoDlg::OnBnClickedExport()
{
    // Emptied first, so the path of an earlier export cannot be taken for a new choice.
    m_strExportPath.Empty();
    CFileDialog dlg(FALSE, "csv", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "csv file(*.csv)|*.csv;*.txt|All files(*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = kExportFolder;
    // Without a chosen file nothing is written and no message appears.
    if (!RunSaveDialog(dlg, m_strExportPath))
        return;
    const int nResult = ExportCsv();
    CMessageDlg box;
    box.m_strMessage = nResult == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage];
    box.m_strOkCaption = g_strOk[g_nLanguage];
    box.m_strCancelCaption = g_strCancel[g_nLanguage];
    box.m_bEnableOk = 1;
    box.m_bEnableCancel = 0;
    box.DoModal();
}
