/*
 * Brings the main dialog up and gives the machine state its starting values. OnInitDialog
 * publishes the dialog through global pointers, loads settings and images, builds the tabs and
 * opens the print interface. It ends by posting the message that starts either the connection or
 * the system loading. ResetMachineStatus prepares the pairs of current and last shown values that
 * later status handling works with.
 */
#include "app/helmo_dlg.h"

#include "screens/shell/about_dlg.h"
#include "app/console_folders.h"
#include "app/app_strings.h"
#include "core/log_file.h"
#include "link/link_messages.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/process_priority.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/usb_link.h"
#include "text/texts.h"

namespace {

constexpr const char* kJobHistoryFolder = "D:\\PX-7362\\LISTFILE\\";
constexpr UINT IDC_WINDER_MODE = 1843;

} // namespace

BOOL CHelmoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        // A missing string resource leaves the text empty, and then neither the separator nor the
        // entry is added.
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Published early, so that code called by the steps below can already reach the dialog.
    g_pMainDlg = this;
    g_pLinkHost = this;
    g_pScreenHost = this;

    PrepareConsoleFolders();
    CreateRegistryKey();
    LoadSettings();
    LoadBitmaps();
    LoadStatusImages();

    SetupTabs(0);
    m_nAccessLevel = 0;
    SetWindowTitleByModel();
    ApplyLanguage();

    // A user without the right to raise it (the normal case on Linux) runs at normal priority,
    // which the log records once; a box at every start would only be clicked away.
    if (!SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS))
        g_logFile.Write("SetPriorityClass() error : %d\n", static_cast<int>(GetLastError()));
    g_pPrintInterfaceWindow = this;
    g_pPrintJobScreens = this;
    g_pPrintScreensHost = this;
    // The step captures this dialog, so OnDestroy has to empty it before the object goes away.
    platform::SetQuitSignalSteps([this] { EndPrintOnQuit(); });
    g_usbLink.InitUsb(this);

    ResetMachineStatus();
    SetPageItemText(LinkPage::SettingTab, IDC_WINDER_MODE, g_strAuto_2[g_nLanguage]);
    EnableMachineButtons(FALSE, false);
    // A job start enables them.
    EnableMainItem(IDC_ABORT_BUTTON, FALSE);
    EnableMainItem(IDC_PAUSE_BUTTON, FALSE);
    m_bFirmwareUpdating = 0;
    m_nAliveRetry = 0;
    m_bLinkRun = 0;

    // OpenPrintInterface returns 0 on success, which is turned into a flag of 1. The flag picks
    // the message posted at the end.
    m_bPrintInterfaceOpened = g_printOutput.OpenPrintInterface(0) == 0 ? 1 : 0;
    SetTimer(TIMER_WARNING_BLINK, kWarningBlinkMs);
    ApplyLanguage();

    // The click area of the Exit button for the level and firmware gestures.
    if (CWnd* pExit = GetDlgItem(IDC_EXIT_BUTTON)) {
        // GetWindowRect gives screen coordinates; they are converted because TakeExitGesture tests
        // a client position. The area is measured once here, so code that moves the button later
        // must measure it again.
        pExit->GetWindowRect(&m_rcExitButton);
        ScreenToClient(&m_rcExitButton);
    }
    EnsureJobHistoryFolder();
    m_bLayerMaskA = 0;
    m_bLayerMaskC = 0;
    m_bLayerMaskB = 0;

    // The control uses the font without taking a copy, so the font is a member and must live as
    // long as the control.
    m_fontStatus.CreateFont(20, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Microsoft Sans Serif");
    if (CWnd* pStatus = GetDlgItem(IDC_STATUS_EDIT))
        pStatus->SetFont(&m_fontStatus, TRUE);

    m_bShowFeedCompDebug = 0;
    for (UINT nID : kFeedCompReadOut)
        SetDlgItemText(static_cast<int>(nID), "");

    // Posted, so that the dialog is shown before the first connection attempt.
    PostMessage(m_bPrintInterfaceOpened ? WM_CONNECT_LINK : WM_SYSTEM_LOADING, 0, 0);
    // TRUE leaves the first keyboard focus to the dialog manager.
    return TRUE;
}

// Most shown or previous copies get a value that the current one does not have, so that the first
// comparison finds a difference and the display is brought up to date. A new field with such a
// copy needs the same care here.
void CHelmoDlg::ResetMachineStatus()
{
    m_bPowerOnCleaningDone = 0;
    m_bPowerDownCleaningDone = 0;
    m_bPowerDownBeltCleaningDone = 0;
    m_strFirmwareVersion.Empty();
    m_strHardwareVersion.Empty();
    m_strFpgaVersion.Empty();
    m_byFwHandshake = 0;
    m_dwDiInputs = 0;
    m_dwDiInputs2 = 0;
    m_dwStatusFlags = 0;
    // All bits set against a current word of 0, so every flag counts as changed at first.
    m_dwStatusFlagsPrev = 0xFFFFFFFF;
    m_bWinderManual = 0;
    m_bWinderManualPrev = -1;

    m_nBeltCleanState = m_nRollerState = 0;
    m_bSpiralOn = m_bMainInkEmpty = m_bCollisionSensor = m_bWasteTankFull = m_bPauseLamp = 0;
    m_bMediaEnd = m_bCoverOpen = m_bMiswinder = m_bWrinkle = 0;
    m_bCapping = m_bDryerExist = 0;
    m_bHeadUp = 0;
    // 10 lies outside the states in use: a roller state of 0 against a shown 10 differs, where a
    // shown 0 would look already drawn.
    m_nBeltCleanStateShown = m_nRollerStateShown = 10;
    m_bSpiralOnShown = m_bMainInkEmptyShown = m_bCollisionSensorShown = m_bWasteTankFullShown = 10;
    m_bPauseLampShown = m_bMediaEndShown = m_bCoverOpenShown = m_bMiswinderShown = m_bWrinkleShown = 10;
    // These two start equal to their current values, so only a real change makes them differ; the
    // alarm word below starts the same way.
    m_bCappingShown = m_bDryerExistShown = 0;
    m_ErrorWord = 0;
    m_ErrorWordShown = 0;
    for (int i = 0; i < 9; ++i) {
        m_InkBlock[i] = 0;
        // 0xE0 differs from the 0 just stored, so each of the nine entries starts as changed.
        m_InkBlockShown[i] = 0xE0;
        m_abyInkEmptyBlink[i] = 0;
    }
    m_byInkBlinkPhase = 0;
    m_wWarningShown = 0xFFFF;
    m_nPrintPhase = 0;
    // The phase starts as changed, while the printed length below starts equal to its previous
    // value.
    m_nPrintPhasePrev = 0xFFFFFFFF;
    m_nPrintedLength = 0;
    m_nPrintedLengthPrev = 0;
    m_bCtrlPauseReq = 0;
    // The request is 0 here, so -10 makes the first comparison differ.
    m_bCtrlPauseReqPrev = -10;

    m_bErrorLampOn = 0;
    m_bErrorDlgOpen = 0;
    m_dwErrorMask = 0;
    m_byEventFlags = 0;
    m_bRunLamp = 0;
    m_bBlinkPhase = 0;
    m_PrintState[0] = 1;
    m_PrintState[1] = 0;
    m_bPrintStateBit2 = 0;
    m_bHomeCheckPosted = 0;
    m_nInkBlockType = 1;
    m_bCtrlStatusBit0 = 0;
    m_nJobStateReq = 0;
    m_bShowFeedCompDebug = 0;
}

// Creates the job history folder when it is missing. A failure is reported in a box and startup
// goes on without the folder.
void CHelmoDlg::EnsureJobHistoryFolder()
{
    if (PathIsDirectory(kJobHistoryFolder))
        return;
    CFileFind finder;
    // The second test accepts the folder when a search finds any entry in it. The constant ends in
    // a backslash, so the pattern is appended directly.
    if (finder.FindFile(CString(kJobHistoryFolder) + "*.*"))
        return;
    // The parent folders too: a new machine's D: may not have them yet.
    if (!platform::CreateDirectories(kJobHistoryFolder)) {
        CString strMessage;
        strMessage.Format("Can not create a directory. - %s", kJobHistoryFolder);
        AfxMessageBox(strMessage, MB_OK);
    }
}
