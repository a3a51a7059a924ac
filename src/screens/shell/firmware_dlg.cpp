/*
 * Lets the operator choose a firmware file and runs its download, with the work itself done by the
 * shared g_fwDownloader. While open, the dialog registers itself as the downloader's view, so the
 * download steps reach its status line, progress bar, socket and connect timer through
 * CFirmwareDownloadView. File open stores the path in the downloader, and Download start loads
 * that file and runs the first steps. A periodic timer watches the link run state for the end of
 * the download and then closes the dialog.
 */
#include "screens/shell/firmware_dlg.h"

#include "link/firmware_downloader.h"
#include "link/gui_link_host.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "text/texts.h"

namespace {

constexpr int IDC_FILE_OPEN = 1147;
constexpr int IDC_DOWNLOAD_START = 1004;
constexpr int IDC_STATUS = 1192;
constexpr int IDC_PROGRESS = 1024;

const DialogTemplate kFirmwareDlgTemplate{
    .id = IDD_FIRMWARE_DLG,
    .captionText = g_strFirmwareUpdate_2,
    .cx = 160,
    // Tall enough for the Cancel row: without a window manager's close box the dialog would
    // have no way out.
    .cy = 94,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {
        PUSHBUTTON(g_strFileOpen, IDC_FILE_OPEN, 9, 15, 65, 17),
        PUSHBUTTON(g_strDownloadStart, IDC_DOWNLOAD_START, 85, 15, 65, 17),
        LTEXT("Static", IDC_STATUS, 9, 43, 151, 8).Dynamic(),
        CONTROL("", IDC_PROGRESS, ControlClass::ProgressBar, WS_BORDER, 9, 54, 141, 10),
        PUSHBUTTON(g_strCancel, IDCANCEL, 85, 70, 65, 17),
    }};
const DialogTemplateRegistrar kRegisterFirmwareDlg(kFirmwareDlgTemplate);

} // namespace

CFirmwareDlg::CFirmwareDlg(CWnd* pParent) : CDialog(IDD_FIRMWARE_DLG, pParent)
{
}

const MessageMap* CFirmwareDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CFirmwareDlg::OnBnClickedFileOpen>(IDC_FILE_OPEN),
        ON_BN_CLICKED<&CFirmwareDlg::OnBnClickedDownloadStart>(IDC_DOWNLOAD_START),
    });
    return &map;
}

void CFirmwareDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_OPEN, m_btnFileOpen);
    DDX_Control(pDX, IDC_DOWNLOAD_START, m_btnDownloadStart);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
    DDX_Control(pDX, IDC_PROGRESS, m_ctrlProgress);
}

BOOL CFirmwareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_bDownloading = 0;
    ShowStatus(g_strFlashDownloader[g_nLanguage]);
    EnableButtons(TRUE);
    // One bar unit is one firmware block, so SetDownloadProgress can pass its block count straight
    // to SetPos.
    m_ctrlProgress.SetRange(0, static_cast<short>(kFirmwareBlockCount));
    m_ctrlProgress.SetPos(0);

    // A file is chosen again each time the dialog opens.
    g_fwDownloader.m_strFilePath.Empty();
    // From here until OnDestroy the downloader holds a plain pointer to this dialog, so the dialog
    // must outlive its window.
    g_fwDownloader.m_pDlg = this;
    g_pLinkHost->GetLinkRunState().m_bFirmwareUpdating = 1;
    // The timer's id and its period in milliseconds are both 105. It polls for the end of the
    // download in OnTimer.
    SetTimer(TIMER_FW_CLOSE_CHECK, 105);
    return TRUE;
}

void CFirmwareDlg::OnDestroy()
{
    KillTimer(TIMER_FW_CONNECT_TIMEOUT);
    KillTimer(TIMER_FW_CLOSE_CHECK);
    g_pLinkHost->GetLinkRunState().m_bFirmwareUpdating = 0;
    // Cleared only while it still points here, so that another dialog registered in the meantime
    // keeps its place.
    if (g_fwDownloader.m_pDlg == this)
        g_fwDownloader.m_pDlg = nullptr;
    CDialog::OnDestroy();
}

void CFirmwareDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_FW_CONNECT_TIMEOUT) {
        // A window timer repeats until it is killed; stopping it first makes the timeout act once
        // per StartConnectTimeout.
        KillTimer(TIMER_FW_CONNECT_TIMEOUT);
        m_fwSocket.HardClose();
        g_fwDownloader.m_nDownloadState = 4;
        // OnCancel sets the same state but runs no step; here the step is run at once.
        g_fwDownloader.RunStep();
    }
    // Checked on every timer tick, whichever timer fired. The close is posted, so this handler
    // finishes before the dialog starts to go.
    if (g_pLinkHost->GetLinkRunState().m_bFirmwareDownloadEnded == 1)
        PostMessage(WM_CLOSE);
    CDialog::OnTimer(nIDEvent);
}

// The Cancel button, and the close box through it.
void CFirmwareDlg::OnCancel()
{
    CDialog::OnCancel();
    // Abandons a running download without a message.
    m_fwSocket.HardClose();
    g_fwDownloader.m_nDownloadState = 4;
}

void CFirmwareDlg::OnBnClickedFileOpen()
{
    CFileDialog dlg(TRUE, "HEX", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                    "HEX Files(*.hex)|*.hex|All FIles(*.*)|*.*||", this);
    if (dlg.DoModal() != IDOK)
        return;
    g_fwDownloader.m_strFilePath = dlg.GetPathName();
    g_fwDownloader.m_strFileName = dlg.GetFileName();
    ShowStatus(g_fwDownloader.m_strFileName);
    AfxMessageBox(g_fwDownloader.m_strFilePath);
}

void CFirmwareDlg::OnBnClickedDownloadStart()
{
    CFirmwareDownloader& fw = g_fwDownloader;
    if (fw.m_strFilePath.IsEmpty()) {
        AfxMessageBox(g_strFileNotOpened[g_nLanguage]);
        return;
    }
    m_ctrlProgress.SetPos(0);
    ShowStatus(g_strDownloadStart[g_nLanguage]);
    if (m_bDownloading == 1)
        return;

    // Both buttons stay disabled during a download, so neither the file nor the start can be
    // changed under it. CleanUp enables them again.
    EnableButtons(FALSE);
    m_bDownloading = 1;
    ShowStatus(g_strFileRead[g_nLanguage]);
    // Any result but 1 means there is nothing to send: the dialog returns to its idle state and no
    // step is run.
    if (fw.LoadHexFile() != 1) {
        EnableButtons(TRUE);
        m_bDownloading = 0;
        return;
    }
    fw.m_nOffset = 0;
    fw.m_nDownloadState = 1;
    // State 2 is entered only if the step for state 1 returns nonzero.
    if (fw.RunStep()) {
        fw.m_nDownloadState = 2;
        fw.RunStep();
    }
}

void CFirmwareDlg::ShowStatus(const CString& strText)
{
    m_strStatus = strText;
    UpdateData(FALSE);
}

void CFirmwareDlg::EnableButtons(BOOL bEnable)
{
    m_btnFileOpen.EnableWindow(bEnable);
    m_btnDownloadStart.EnableWindow(bEnable);
}

void CFirmwareDlg::CleanUp()
{
    EnableButtons(TRUE);
    m_bDownloading = 0;
    m_fwSocket.Close();
}
