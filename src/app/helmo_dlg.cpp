/*
 * Wires the main dialog to its surroundings. Static registrars hand over its template and strings,
 * data exchange binds the tab and picture controls to members, and one message map routes link
 * messages, posted requests and button clicks to their handlers. Input passes PreTranslateMessage
 * first, where an exit gesture can consume it before the normal dialog handling.
 */
#include "app/helmo_dlg.h"

#include "screens/shell/about_dlg.h"
#include "app/app_strings.h"
#include "app/main_dialog_template.h"
#include "link/link_messages.h"
#include "platform/data_exchange.h"
#include "platform/notifications.h"
#include "platform/win_app.h"
#include "print/engine/print_globals.h"

namespace {

// Namespace-scope objects, so registration happens during static initialization, ahead of the
// dialog that InitInstance creates.
const DialogTemplateRegistrar kRegisterMainDialog(MainDialogTemplate());
const StringTableRegistrar kRegisterStrings(AppStringTable());

constexpr UINT kIconResource = 128;

// The status pictures in the order of m_stcStatus.
constexpr UINT kStatusPictureIds[kStatusPictures]
    = {1315, 1125, 1126, 1127, 1128, 1587, 1588, 1589, 1133, 1132, 1136, 1322, 1324};

} // namespace

CHelmoDlg* g_pMainDlg = nullptr;

// The CMachineStatus base is initialised from g_mainDlgPrint, so that global must be constructed
// before this dialog.
CHelmoDlg::CHelmoDlg(CWnd* pParent) : CDialog(IDD_HELMO_DIALOG, pParent), CMachineStatus(g_mainDlgPrint.m_nPrintPhase)
{
    if (CWinApp* pApp = AfxGetApp())
        m_hIcon = pApp->LoadIcon(kIconResource);
    m_pActiveTab = nullptr;
    m_bAskBeforeExit = 1;
    m_bFirmwareDownloadEnded = 0;
    m_pErrorLogFile = nullptr;
    m_bPrintInterfaceOpened = 0;
}

CHelmoDlg::~CHelmoDlg()
{
    // Cleared only while it still points here, so a different host registered since is kept.
    if (g_pScreenHost == this)
        g_pScreenHost = nullptr;
    DestroyIcon(m_hIcon);
    // The map owns these bitmaps. Screens that got one through StatusImage share the handle and
    // must not use it after this point.
    for (auto& [nID, hBitmap] : m_hbmpStatus)
        DeleteObject(hBitmap);
}

// Pairs kStatusPictureIds[i] with m_stcStatus[i], so the order of the ids decides which picture an
// index means: index 0 is the run lamp 1315, index 10 the error lamp 1136.
void CHelmoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIN_TAB, m_ctrlTab);
    for (int i = 0; i < kStatusPictures; ++i)
        DDX_Control(pDX, static_cast<int>(kStatusPictureIds[i]), m_stcStatus[i]);
}

const MessageMap* CHelmoDlg::GetMessageMap() const
{
    // Built on the first call and kept for the run, so the returned pointer stays valid. With
    // starts from the CDialog map, which keeps the base entries.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_MESSAGE<&CHelmoDlg::OnLinkConnected>(WM_LINK_CONNECTED),
        ON_MESSAGE<&CHelmoDlg::OnUser15>(WM_USER_15),
        ON_MESSAGE<&CHelmoDlg::OnConnectLink>(WM_CONNECT_LINK),
        ON_MESSAGE<&CHelmoDlg::OnSystemLoading>(WM_SYSTEM_LOADING),
        ON_MESSAGE<&CHelmoDlg::OnErrorChanged>(WM_ERROR_CHANGED),
        ON_MESSAGE<&CHelmoDlg::OnEventNotify>(WM_EVENT_NOTIFY),
        ON_MESSAGE<&CHelmoDlg::OnOperatorLevel>(WM_OPERATOR_LEVEL),
        ON_MESSAGE<&CHelmoDlg::OnFirmwareUpdate>(WM_FIRMWARE_UPDATE),
        ON_MESSAGE<&CHelmoDlg::OnLogoClick>(WM_LOGO_CLICK),
        ON_MESSAGE<&CHelmoDlg::OnHomeCheckRequest>(WM_HOME_CHECK_REQUEST),
        ON_NOTIFY<&CHelmoDlg::OnTcnSelchangeTab>(TCN_SELCHANGE, IDC_MAIN_TAB),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedError>(IDC_ERROR_BUTTON),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedBeltCleaning>(1006),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedRollerUpDown>(1004),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedSpiralOnOff>(1009),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedHeadCleaning>(1011),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedPurgePosition>(1013),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedCarriageRelease>(1026),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedBeltHome>(1016),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedHeadGap>(1014),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedNozzleTest>(1617),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedKeyboard>(1618),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedExit>(IDC_EXIT_BUTTON),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedAbort>(IDC_ABORT_BUTTON),
        ON_BN_CLICKED<&CHelmoDlg::OnBnClickedPause>(IDC_PAUSE_BUTTON),
        ON_MESSAGE<&CHelmoDlg::OnJobStateChanged>(WM_JOB_STATE_CHANGED),
    });
    return &map;
}

BOOL CHelmoDlg::PreTranslateMessage(MSG* pMsg)
{
    // A consumed press never reaches the Exit button.
    if (TakeExitGesture(*pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CHelmoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // the comparison.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Takes WM_USER_15 without acting on it; both parameters are ignored.
LRESULT CHelmoDlg::OnUser15(WPARAM, LPARAM)
{
    return 0;
}
