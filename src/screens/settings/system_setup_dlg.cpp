/*
 * Runs the system setup dialog on copies of the applied settings and sends them to the controller
 * before they are applied. RunSystemSetup fills the copies and opens the dialog; a timer then
 * waits for the protocol to be free and reads the versions, which unlocks the buttons. The click
 * handlers for the options change only the copies. OK sets m_bOkPressed, and RunStep later writes
 * the options block and closes the dialog with IDOK or IDCANCEL. The copies go back to the applied
 * settings on IDOK alone, so a failed write leaves those as they were.
 */
#include "screens/settings/system_setup_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "screens/settings/firmware_update.h"
#include "text/texts.h"

namespace {

constexpr UINT TIMER_VERSION_READ_PERIOD = 20;
constexpr BYTE kFirmwareVersionLength = 24;
constexpr BYTE kHwFpgaVersionLength = 4;

constexpr UINT IDC_COLLISION_SENSOR = 1018;
constexpr UINT IDC_COVER_OPEN_SENSOR = 1019;
constexpr UINT IDC_BUZZER = 1020;
constexpr UINT IDC_IONIZER = 1025;
constexpr UINT IDC_MISWINDER_SENSOR = 1026;
constexpr UINT IDC_MEDIA_END_SENSOR = 1027;
constexpr UINT IDC_WRINKLE_SENSOR = 1028;
constexpr UINT IDC_FIRMWARE_UPDATE = 1138;
constexpr UINT IDC_TAKE_UP_MODE = 1213;
constexpr UINT IDC_FRONT_DIRECTION = 1214;
constexpr UINT IDC_CLEANING_MODE = 1215;
constexpr UINT IDC_REAR_DIRECTION = 1216;
constexpr UINT IDC_FIRMWARE_VERSION = 1218;
constexpr UINT IDC_HARDWARE_VERSION = 1219;
constexpr UINT IDC_FPGA_VERSION = 1220;
constexpr UINT IDC_CLEANING_INTERVAL = 1592;
constexpr UINT IDC_WASHING_STOP_TIME = 1596;
constexpr UINT IDC_HEATER_STOP_TIME = 1599;

// BS_AUTOCHECKBOX flips the mark before the click is reported, so TakeCheck reads the new state
// and the click handlers need not set it themselves.
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// Three columns: the switches, the take-up and timed options, the versions.
constexpr short kCol1 = 7;
// Each column starts 112 units after the one before, 105 of width and a gap of 7, which gives 7,
// 119 and 231. The third ends at 336, inside the dialog's width of 342.
constexpr short kCol2 = 119;
constexpr short kCol3 = 231;
constexpr short kColWidth = 105;

DialogControl CheckBox(TextTable pszText, UINT nID, short x, short y)
{
    return CONTROL(pszText, nID, ControlClass::Button, kCheckBox, x, y, kColWidth - 12, 12);
}

// A label with its value button in a group of the middle column, and a "min" after it.
void ValueRow(std::vector<DialogControl>& c, TextTable pszLabel, UINT nLabel, UINT nButton, short y, UINT nUnit = 0)
{
    // The label sits 3 units lower to line up with the text of the taller button. With a unit the
    // button shrinks from 38 to 26, so it ends at 88 from the column's left edge and the "min"
    // text fits from 90 to 103 in a width of 105.
    c.push_back(LTEXT(pszLabel, nLabel, kCol2 + 5, static_cast<short>(y + 3), 56, 9));
    c.push_back(PUSHBUTTON("", nButton, kCol2 + 62, y, nUnit ? 26 : 38, 15).Dynamic());
    if (nUnit)
        c.push_back(LTEXT(g_strMin_4, nUnit, kCol2 + 90, static_cast<short>(y + 3), 13, 9));
}

std::vector<DialogControl> SystemSetupControls()
{
    std::vector<DialogControl> c = {
        GROUPBOX(g_strSafety, 1499, kCol1, 4, kColWidth, 58),
        CheckBox(g_strCollisionSensorEnable, IDC_COLLISION_SENSOR, kCol1 + 6, 16),
        CheckBox(g_strCoveropenSensorEnable, IDC_COVER_OPEN_SENSOR, kCol1 + 6, 31),
        CheckBox(g_strBuzzerBeepEnable, IDC_BUZZER, kCol1 + 6, 46),
        GROUPBOX(g_strSensor, 1600, kCol1, 66, kColWidth, 58),
        CheckBox(g_strMiswinderSensor, IDC_MISWINDER_SENSOR, kCol1 + 6, 78),
        CheckBox(g_strMediaEnd, IDC_MEDIA_END_SENSOR, kCol1 + 6, 93),
        CheckBox(g_strWrinkle, IDC_WRINKLE_SENSOR, kCol1 + 6, 108),
        GROUPBOX(g_strIonizer, 1498, kCol1, 128, kColWidth, 30),
        CheckBox(g_strIonizerEnable, IDC_IONIZER, kCol1 + 6, 140),
        GROUPBOX(g_strTakeUp, 1501, kCol2, 4, kColWidth, 64),
        GROUPBOX(g_strCleaningWiping, 1509, kCol2, 72, kColWidth, 46),
        GROUPBOX(g_strWashing, 1511, kCol2, 122, kColWidth, 28),
        GROUPBOX(g_strHeaterPid, 1512, kCol2, 154, kColWidth, 28),
        GROUPBOX(g_strVersion, 1504, kCol3, 4, kColWidth, 96),
        LTEXT(g_strFirmware, 1505, kCol3 + 5, 18, 34, 9),
        EDITTEXT(IDC_FIRMWARE_VERSION, kCol3 + 40, 16, 61, 13, ES_READONLY | ES_AUTOHSCROLL),
        LTEXT(g_strHardware, 1506, kCol3 + 5, 35, 34, 9),
        EDITTEXT(IDC_HARDWARE_VERSION, kCol3 + 40, 33, 61, 13, ES_READONLY),
        LTEXT(g_strFpga, 1507, kCol3 + 5, 52, 34, 9),
        EDITTEXT(IDC_FPGA_VERSION, kCol3 + 40, 50, 61, 13, ES_READONLY),
        PUSHBUTTON(g_strFirmwareUpdate, IDC_FIRMWARE_UPDATE, kCol3 + 6, 72, kColWidth - 12, 20),
        DEFPUSHBUTTON(g_strOk, IDOK, kCol3, 180, 50, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, kCol3 + 55, 180, 50, 18),
    };
    ValueRow(c, g_strMode, 1502, IDC_TAKE_UP_MODE, 15);
    ValueRow(c, g_strFrontDirection, 1503, IDC_FRONT_DIRECTION, 32);
    // The label keeps its text in every language.
    c.push_back(LTEXT("Rear Direction", 1508, kCol2 + 5, 52, 56, 9).Kept());
    // Built by hand because ValueRow gives no way to mark its label Kept; the offsets are the ones
    // ValueRow would use for a y of 49.
    c.push_back(PUSHBUTTON("", IDC_REAR_DIRECTION, kCol2 + 62, 49, 38, 15).Dynamic());
    ValueRow(c, g_strMode, 1510, IDC_CLEANING_MODE, 83);
    ValueRow(c, g_strInterval, 1591, IDC_CLEANING_INTERVAL, 100, 1593);
    ValueRow(c, g_strStopTime, 1594, IDC_WASHING_STOP_TIME, 132, 1595);
    ValueRow(c, g_strStopTime, 1597, IDC_HEATER_STOP_TIME, 164, 1598);
    return c;
}

// This object is built during static initialization, so whatever SystemSetupControls uses must be
// ready by then.
const DialogTemplateRegistrar kRegisterSystemSetup({
    .id = IDD_SYSTEM_SETUP_DLG,
    .captionText = g_strSystemSetup,
    .cx = 342,
    .cy = 205,
    .pointSize = 11,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = SystemSetupControls(),
});

// RunSystemSetup has stored and saved the new values by the time SystemSetupApplied is called, so
// the host's tabs already hold them. On any other result the host is not told.
const ScreenOpenerRegistrar kRegisterSystemSetupOpener(kSystemSetupOpener, [] {
    const INT_PTR nResult = RunSystemSetup();
    if (nResult == IDOK)
        Host().SystemSetupApplied();
    return nResult;
});
} // namespace

CSystemSetupDlg::CSystemSetupDlg(CWnd*) : CWaitStepDlg(IDD_SYSTEM_SETUP_DLG)
{
}

const MessageMap* CSystemSetupDlg::GetMessageMap() const
{
    // Built on the first call and shared by later ones. It extends the base class's map instead of
    // replacing it. OK is the one button bound with ON_CONTROLLER_CLICKED.
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedCollisionSensor>(IDC_COLLISION_SENSOR),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedCoverOpenSensor>(IDC_COVER_OPEN_SENSOR),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedBuzzer>(IDC_BUZZER),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedIonizer>(IDC_IONIZER),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedMiswinderSensor>(IDC_MISWINDER_SENSOR),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedMediaEndSensor>(IDC_MEDIA_END_SENSOR),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedWrinkleSensor>(IDC_WRINKLE_SENSOR),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedTakeUpMode>(IDC_TAKE_UP_MODE),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedFrontDirection>(IDC_FRONT_DIRECTION),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedRearDirection>(IDC_REAR_DIRECTION),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedCleaningMode>(IDC_CLEANING_MODE),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedCleaningInterval>(IDC_CLEANING_INTERVAL),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedWashingStopTime>(IDC_WASHING_STOP_TIME),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedHeaterStopTime>(IDC_HEATER_STOP_TIME),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedFirmwareUpdate>(IDC_FIRMWARE_UPDATE),
        ON_CONTROLLER_CLICKED<&CSystemSetupDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CSystemSetupDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CSystemSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLLISION_SENSOR, m_chkCollisionSensor);
    DDX_Control(pDX, IDC_COVER_OPEN_SENSOR, m_chkCoverOpenSensor);
    // The settings take no part in the exchange: UpdateControls shows them and the click handlers
    // read them back. Apart from what the base exchanges, UpdateData therefore moves just these
    // three version texts.
    DDX_Text(pDX, IDC_FIRMWARE_VERSION, m_strFirmwareVersionShown);
    DDX_Text(pDX, IDC_HARDWARE_VERSION, m_strHardwareVersionShown);
    DDX_Text(pDX, IDC_FPGA_VERSION, m_strFpgaVersionShown);
}

void CSystemSetupDlg::InitSteps()
{
    // A firmware download must not cut into a print that the print tab runs.
    if (Host().PrintTab().m_bPrintRunning == 1)
        GetDlgItem(IDC_FIRMWARE_UPDATE)->EnableWindow(FALSE);
    UpdateControls();
    UpdateData(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    m_bOkPressed = 0;
    SetTimer(TIMER_VERSION_READ, TIMER_VERSION_READ_PERIOD);
}

void CSystemSetupDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_VERSION_READ) {
        // Killing the timer first makes it a one-shot: a busy protocol arms it for another 20 ms,
        // and otherwise ReadVersions runs once.
        KillTimer(TIMER_VERSION_READ);
        if (Protocol().m_bBusy == 1)
            SetTimer(TIMER_VERSION_READ, TIMER_VERSION_READ_PERIOD);
        else
            ReadVersions();
    }
    CWaitStepDlg::OnTimer(nIDEvent);
}

void CSystemSetupDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    KillTimer(TIMER_VERSION_READ);
}

void CSystemSetupDlg::ReadVersions()
{
    CMachineStatus& status = Machine();
    // The second read is tried only after the first is answered. If it fails, the firmware text is
    // in its member but UpdateData has not run, so none of the version boxes changes. OK then
    // stays locked, because ReadVersions does not arm the timer again.
    if (Protocol().ReadRegister(REG_FIRMWARE_VERSION, kFirmwareVersionLength) == TRANSACTION_REPLIED) {
        m_strFirmwareVersionShown = status.m_strFirmwareVersion;
        if (Protocol().ReadRegister(REG_HW_FPGA_VERSION, kHwFpgaVersionLength) == TRANSACTION_REPLIED) {
            m_strHardwareVersionShown = status.m_strHardwareVersion;
            m_strFpgaVersionShown = status.m_strFpgaVersion;
            UpdateData(FALSE);
            GetDlgItem(IDOK)->EnableWindow(TRUE);
            GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
            return;
        }
    }
    // Without the versions nothing may be sent, but the operator can still leave.
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
}

void CSystemSetupDlg::UpdateControls()
{
    const std::pair<UINT, int> checks[] = {
        {IDC_COLLISION_SENSOR, m_nWingSensorOnOff},
        {IDC_COVER_OPEN_SENSOR, m_nSafetySensor},
        {IDC_IONIZER, m_nIonizerEnable},
        {IDC_BUZZER, m_nBuzzerBeepEnable},
        {IDC_MISWINDER_SENSOR, m_nAbnormalSensorOnOff},
        {IDC_MEDIA_END_SENSOR, m_nMediaEndOnOff},
        {IDC_WRINKLE_SENSOR, m_nWrinkleSensorOnOff},
    };
    for (const auto& [nID, nValue] : checks)
        CheckDlgButton(static_cast<int>(nID), nValue != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_TAKE_UP_MODE, m_nWinderMode != 0 ? g_strOn[g_nLanguage] : g_strOff[g_nLanguage]);
    SetDlgItemText(IDC_FRONT_DIRECTION, m_nWinderDirection != 0 ? g_strCcw[g_nLanguage] : g_strCw[g_nLanguage]);
    SetDlgItemText(IDC_REAR_DIRECTION, m_nUnwinderDirection != 0 ? g_strCcw[g_nLanguage] : g_strCw[g_nLanguage]);
    const char* const pszModes[] = {g_strOff[g_nLanguage], g_strCleaning[g_nLanguage], g_strWiping[g_nLanguage]};
    // Only 1 and 2 pick their own entry: 2 shows the wiping text, while 0 and any unexpected value
    // such as 5 show Off.
    SetDlgItemText(IDC_CLEANING_MODE,
                   m_nCleaningMode == 1 || m_nCleaningMode == 2 ? pszModes[m_nCleaningMode] : pszModes[0]);
    const std::pair<UINT, int> values[] = {{IDC_CLEANING_INTERVAL, m_nHeadCleaningInterval},
                                           {IDC_WASHING_STOP_TIME, m_nBeltCleaningReleaseTime},
                                           {IDC_HEATER_STOP_TIME, m_nHeaterOffTime}};
    for (const auto& [nID, nValue] : values) {
        CString strValue;
        strValue.Format("%d", nValue);
        SetDlgItemText(static_cast<int>(nID), strValue);
    }
}

void CSystemSetupDlg::TakeCheck(UINT nID, int& nSetting)
{
    nSetting = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
}

// The check handlers change the dialog's copy alone; the controller gets the value after OK. Some
// settings are named differently from their boxes: this one is m_nWingSensorOnOff, the cover
// sensor is m_nSafetySensor and the miswinder sensor is m_nAbnormalSensorOnOff.
void CSystemSetupDlg::OnBnClickedCollisionSensor()
{
    TakeCheck(IDC_COLLISION_SENSOR, m_nWingSensorOnOff);
}

void CSystemSetupDlg::OnBnClickedCoverOpenSensor()
{
    TakeCheck(IDC_COVER_OPEN_SENSOR, m_nSafetySensor);
}

void CSystemSetupDlg::OnBnClickedBuzzer()
{
    TakeCheck(IDC_BUZZER, m_nBuzzerBeepEnable);
}

void CSystemSetupDlg::OnBnClickedIonizer()
{
    TakeCheck(IDC_IONIZER, m_nIonizerEnable);
}

void CSystemSetupDlg::OnBnClickedMiswinderSensor()
{
    TakeCheck(IDC_MISWINDER_SENSOR, m_nAbnormalSensorOnOff);
}

void CSystemSetupDlg::OnBnClickedMediaEndSensor()
{
    TakeCheck(IDC_MEDIA_END_SENSOR, m_nMediaEndOnOff);
}

void CSystemSetupDlg::OnBnClickedWrinkleSensor()
{
    TakeCheck(IDC_WRINKLE_SENSOR, m_nWrinkleSensorOnOff);
}

void CSystemSetupDlg::ToggleByText(UINT nID, const char* const* pszFrom, const char* const* pszTo, int& nSetting)
{
    CString strShown;
    GetDlgItemText(static_cast<int>(nID), strShown);
    // The text decides, not nSetting, so the button must already show one of the two texts in the
    // current language, which UpdateControls sees to. For the take-up mode, a click on Off finds
    // pszFrom and gives On and 1; the next click finds another text and gives Off and 0. An
    // unknown text also falls back to pszFrom and 0.
    const bool bSwitch = strShown == pszFrom[g_nLanguage];
    SetDlgItemText(static_cast<int>(nID), bSwitch ? pszTo[g_nLanguage] : pszFrom[g_nLanguage]);
    nSetting = bSwitch ? 1 : 0;
}

void CSystemSetupDlg::OnBnClickedTakeUpMode()
{
    ToggleByText(IDC_TAKE_UP_MODE, g_strOff, g_strOn, m_nWinderMode);
}

void CSystemSetupDlg::OnBnClickedFrontDirection()
{
    ToggleByText(IDC_FRONT_DIRECTION, g_strCw, g_strCcw, m_nWinderDirection);
}

void CSystemSetupDlg::OnBnClickedRearDirection()
{
    ToggleByText(IDC_REAR_DIRECTION, g_strCw, g_strCcw, m_nUnwinderDirection);
}

void CSystemSetupDlg::OnBnClickedCleaningMode()
{
    // Steps from 0 to 1 to 2 and back to 0. Any other value goes to 1, which fits UpdateControls
    // showing it as Off: the next step after Off is cleaning.
    m_nCleaningMode = m_nCleaningMode == 0 ? 1 : m_nCleaningMode == 1 ? 2 : m_nCleaningMode == 2 ? 0 : 1;
    UpdateControls();
}

void CSystemSetupDlg::OnBnClickedCleaningInterval()
{
    // The keypad gets the address of the copy and the button; this handler neither stores the
    // value nor refreshes the text itself. The interval is called with 0 and 60, the two stop
    // times with 1 and 20.
    Host().KeyPadInput(g_strInterval[g_nLanguage], &m_nHeadCleaningInterval, 0, 60, GetDlgItem(IDC_CLEANING_INTERVAL),
                       g_strMin[g_nLanguage], 0);
}

void CSystemSetupDlg::OnBnClickedWashingStopTime()
{
    Host().KeyPadInput(g_strStopTime[g_nLanguage], &m_nBeltCleaningReleaseTime, 1, 20,
                       GetDlgItem(IDC_WASHING_STOP_TIME), g_strMin[g_nLanguage], 0);
}

void CSystemSetupDlg::OnBnClickedHeaterStopTime()
{
    Host().KeyPadInput(g_strStopTime[g_nLanguage], &m_nHeaterOffTime, 1, 20, GetDlgItem(IDC_HEATER_STOP_TIME),
                       g_strMin[g_nLanguage], 0);
}

void CSystemSetupDlg::OnBnClickedFirmwareUpdate()
{
    RunControllerFirmwareUpdate(this);
}

void CSystemSetupDlg::OnBnClickedOk()
{
    // Nothing is sent here: the flag lets RunStep write the block. With both buttons locked,
    // neither a second OK nor a Cancel click can come in between.
    m_bOkPressed = 1;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
}

void CSystemSetupDlg::OnBnClickedCancel()
{
    OnCancel();
}

void CSystemSetupDlg::RunStep()
{
    // Does nothing until OK has been pressed, so steps that pass while the operator is still
    // editing have no effect.
    if (m_nStep != 0 || m_bOkPressed == 0)
        return;
    // The block is built from the copies, since the applied settings change only after IDOK; the
    // setting tab adds the two options this dialog has no control for. Any result but
    // TRANSACTION_REPLIED counts as a failure and ends in OnCancel.
    if (Protocol().WriteBlock(BuildSystemSetupOptions(*this, Host().SettingTab())) == TRANSACTION_REPLIED) {
        OnOK();
    } else {
        AfxMessageBox(g_strPleaseRetrySystemSet[g_nLanguage], MB_OK);
        OnCancel();
    }
}

INT_PTR RunSystemSetup()
{
    CScreenHost& host = Host();
    CSystemSetupDlg dlg;
    // Assigns just the SystemSetupValues part of the dialog. It has to come before DoModal,
    // because InitSteps draws the controls from these copies.
    static_cast<SystemSetupValues&>(dlg) = AppliedSystemSetup(host);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK)
        StoreSystemSetup(host, dlg);
    host.SaveSettings();
    return nResult;
}
