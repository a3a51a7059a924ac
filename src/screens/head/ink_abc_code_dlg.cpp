/*
 * Records ink refills in a log and shows that log. Opening fills the combo box from the ink list
 * file, or from the built-in inks when it cannot be opened, and reads the log into the list box. A
 * press of Refill joins the chosen ink, the typed number and the current time into one line,
 * appends it, then reads the whole log again. The log object belongs to the host; its file is
 * opened for one read or append and closed right after.
 */
#include "screens/head/ink_abc_code_dlg.h"

#include "platform/data_exchange.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/head/ink_refill_log_file.h"
#include "screens/host/screen_host.h"
#include "text/language.h"
#include "text/texts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr char kInkListFileName[] = "InkABCcodes.txt";
// Eight nines: the largest value that still fits the eight digits of %08d.
constexpr int kInkNumberMax = 99999999;

const DialogTemplateRegistrar kRegisterInkAbcCode({
    .id = IDD_INK_ABC_CODE_DLG,
    .captionText = g_strInkRefillLog,
    .cx = 300,
    .cy = 200,
    .pointSize = 8,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {
        CONTROL("", IDC_REFILL_LOG_LIST, ControlClass::ListBox, WS_BORDER | WS_VSCROLL, 6, 6, 288, 110),
        LTEXT("ABC-codes", IDC_STATIC, 6, 126, 50, 10).Kept(),
        CONTROL("", IDC_INK_CODE_COMBO, ControlClass::ComboBox, CBS_DROPDOWNLIST | WS_VSCROLL, 60, 124, 150, 100),
        LTEXT(g_strNumber, 1582, 6, 148, 50, 10),
        PUSHBUTTON("", IDC_INK_NUMBER, 60, 144, 80, 18).Dynamic(),
        PUSHBUTTON(g_strRefill, IDC_REFILL, 150, 144, 60, 18),
        DEFPUSHBUTTON(g_strOk, IDOK, 234, 176, 60, 18),
    },
});

} // namespace

CInkAbcCodeDlg::CInkAbcCodeDlg(CWnd* pParent) : CDialog(IDD_INK_ABC_CODE_DLG, pParent)
{
}

const MessageMap* CInkAbcCodeDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CInkAbcCodeDlg::OnBnClickedRefill>(IDC_REFILL),
        ON_BN_CLICKED<&CInkAbcCodeDlg::OnBnClickedNumber>(IDC_INK_NUMBER),
    });
    return &map;
}

void CInkAbcCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REFILL_LOG_LIST, m_listRefillLog);
    DDX_Control(pDX, IDC_INK_CODE_COMBO, m_comboInkCode);
}

BOOL CInkAbcCodeDlg::OnInitDialog()
{
    // The base call comes first because its data exchange binds the list and the combo box that
    // the two loaders fill.
    CDialog::OnInitDialog();
    m_nInkCount = 0;
    m_pInkListFile = nullptr;
    LoadInkList();
    LoadRefillLog();
    m_nInkNumber = 0;
    ShowNumber();
    return TRUE;
}

void CInkAbcCodeDlg::OnDestroy()
{
    CDialog::OnDestroy();
    Host().InkRefillLog().CloseInkRefillLog();
    CloseInkListFile();
}

int CInkAbcCodeDlg::OpenInkListFile()
{
    // Closing first keeps a repeated load from leaking the earlier handle.
    CloseInkListFile();
    m_pInkListFile = _tfopen(kInkListFileName, "rt");
    return m_pInkListFile ? 0 : -1;
}

void CInkAbcCodeDlg::CloseInkListFile()
{
    if (m_pInkListFile) {
        std::fclose(m_pInkListFile);
        m_pInkListFile = nullptr;
    }
}

int CInkAbcCodeDlg::LoadInkList()
{
    std::memset(m_szInkCode, 0, sizeof m_szInkCode);
    std::memset(m_szInkName, 0, sizeof m_szInkName);
    m_comboInkCode.ResetContent();
    int nResult = 0;
    if (OpenInkListFile() != 0) {
        for (int i = 0; i < kBuiltInInkCount; ++i) {
            // At most 63 bytes are copied into a slot cleared above, so the last byte stays zero
            // and ends the string.
            std::strncpy(m_szInkCode[i], kBuiltInInks[i].pszCode, kInkFieldSize - 1);
            std::strncpy(m_szInkName[i], kBuiltInInks[i].pszName, kInkFieldSize - 1);
        }
        m_nInkCount = kBuiltInInkCount;
        nResult = -1;
    } else {
        m_nInkCount = ReadInkPairs(m_pInkListFile, m_szInkCode, m_szInkName, kInkListMax);
    }
    for (int i = 0; i < m_nInkCount; ++i) {
        CString strItem;
        strItem.Format("%s %s ink", m_szInkCode[i], m_szInkName[i]);
        // Items go in at index i, so a combo box position is also the table index; AppendRefillLog
        // relies on this when it uses GetCurSel to pick the code and name.
        m_comboInkCode.InsertString(i, strItem);
    }
    m_comboInkCode.SetCurSel(0);
    if (nResult != 0)
        AfxMessageBox(g_strInkabccodesTxtFileDoesNot[g_nLanguage], MB_OK);
    return nResult;
}

int CInkAbcCodeDlg::LoadRefillLog()
{
    CInkRefillLog& log = Host().InkRefillLog();
    // Only a log that is not there "does not exist"; one that is there but cannot be opened or
    // read (a link, a folder, no permission) is not called missing.
    if (log.OpenInkRefillLog(false) != 0) {
        // errno is read straight after the failed open, before another call can change it.
        AfxMessageBox((errno == ENOENT ? g_strInkRefillLogFileDoes : g_strInkRefillLogFileCannotRead)[g_nLanguage],
                      MB_OK);
        return -1;
    }
    const std::vector<CString> lines = ReadRefillLog(log.m_pInkRefillLogFile);
    // Reading ends the same way at the end of the file, at a line that does not match and on a
    // read error; the stream's error flag tells the last apart and has to be taken before the
    // close.
    const bool bReadFailed = std::ferror(log.m_pInkRefillLogFile) != 0;
    log.CloseInkRefillLog();
    if (bReadFailed) {
        AfxMessageBox(g_strInkRefillLogFileCannotRead[g_nLanguage], MB_OK);
        return -1;
    }
    // The old list is cleared only once the read has worked, so a failure leaves the lines shown
    // before.
    m_nLogCount = 0;
    m_listRefillLog.ResetContent();
    for (const CString& strLine : lines) {
        ++m_nLogCount;
        m_listRefillLog.InsertString(m_nLogCount - 1, strLine);
    }
    return 0;
}

int CInkAbcCodeDlg::AppendRefillLog()
{
    int nEntry = m_comboInkCode.GetCurSel();
    if (nEntry < 0 || nEntry >= m_nInkCount) {
        AfxMessageBox("Unknow ink", MB_OK);
        nEntry = 0;
    }
    CInkRefillLog& log = Host().InkRefillLog();
    log.m_ctInkRefillTime = CTime::GetCurrentTime();
    if (log.OpenInkRefillLog(true) != 0)
        return -1;
    const std::string line
        = RefillLogLine(log.m_ctInkRefillTime, m_szInkCode[nEntry], m_nInkNumber, m_szInkName[nEntry]);
    const bool bWritten = std::fputs(line.c_str(), log.m_pInkRefillLogFile) >= 0;
    log.CloseInkRefillLog();
    return bWritten ? 0 : -1;
}

void CInkAbcCodeDlg::ShowNumber()
{
    CString str;
    str.Format("%08d", m_nInkNumber);
    SetDlgItemText(IDC_INK_NUMBER, str);
}

void CInkAbcCodeDlg::OnBnClickedNumber()
{
    Host().KeyPadInput(g_strNumber[g_nLanguage], &m_nInkNumber, 0, kInkNumberMax, GetDlgItem(IDC_INK_NUMBER), "", 0);
    ShowNumber();
}

void CInkAbcCodeDlg::OnBnClickedRefill()
{
    AppendRefillLog();
    LoadRefillLog();
    // Positions count from 0: with 12 lines read, index 11 is selected; with none, -1 selects
    // nothing.
    m_listRefillLog.SetCurSel(m_nLogCount - 1);
}
