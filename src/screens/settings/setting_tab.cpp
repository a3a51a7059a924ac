/*
 * Lets the user change the settings in a private edit copy and puts them into force on request.
 * The button handlers change the members ending in Edit and redraw; Apply copies them to the
 * applied settings, saves those and sends them to the controller, while Revert and tab activation
 * copy the other way and drop what was not applied. The settings file goes past the edit copy:
 * Save writes the applied settings, and Load stores into them and then reloads the page. The belt
 * test and head lift buttons act at once and take no part in Apply or Revert.
 */
#include "screens/settings/setting_tab.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/host/controller_press.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/machine/belt_test2_dlg.h"
#include "screens/settings/setting_apply_wait_dlg.h"
#include "screens/settings/setting_file_commands.h"
#include "screens/settings/settings_notice.h"
#include "text/texts.h"
#include "screens/input/select_dlgs.h"

namespace {

constexpr UINT IDC_BELT_SPEED = 1621;
constexpr UINT IDC_BELT_DIRECTION = 1623;
constexpr UINT IDC_BELT_TEST = 1286;
constexpr UINT IDC_WINDER_MODE_SWITCH = 1656;
constexpr UINT IDC_DRYER_WINDER_DIRECTION = 1627;
constexpr UINT IDC_UNWINDER_DIRECTION = 1628;
constexpr UINT IDC_RELEASE_TIME = 1636;
constexpr UINT IDC_BELT_CLEANING_AT_POWER_DOWN = 1025;
constexpr UINT IDC_CLEANING_INTERVAL = 1592;
constexpr UINT IDC_CLEANING_AT_POWER_ON = 1640;
constexpr UINT IDC_CLEANING_AT_POWER_DOWN = 1641;
constexpr UINT IDC_WRINKLE_SENSOR = 1645;
constexpr UINT IDC_MEDIA_END_SENSOR = 1646;
constexpr UINT IDC_ABNORMAL_SENSOR = 1647;
constexpr UINT IDC_WING_SENSOR = 1648;
constexpr UINT IDC_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_LOAD = 1651;
constexpr UINT IDC_SAVE = 1652;
constexpr UINT IDC_REVERT = 1653;
constexpr UINT IDC_APPLY = 1654;
constexpr UINT IDC_HEAD_UP_DOWN = 1291;
constexpr UINT IDC_MAX_DROP = 1702;
constexpr UINT IDC_UNIT_SYSTEM = 1292;
constexpr UINT IDC_AUTO_FEEDING = 1658;
constexpr UINT IDC_WINDER_DIRECTION = 1704;
constexpr UINT IDC_BELT_SPEED_UNIT = 1828;
constexpr UINT IDC_WINDER_MODE_SHOWN = 1843;

// The second winder group, kept hidden: its settings cannot be changed on this page.
constexpr UINT kHiddenWinderControls[]
    = {1624, 1655, IDC_WINDER_MODE_SWITCH, 1625, IDC_DRYER_WINDER_DIRECTION, 1626, IDC_UNWINDER_DIRECTION};

// Pairs of shown text and file pattern divided by bars, with a double bar closing the list.
constexpr const char* kSettingFileFilter = "Setting file(*.sei)|*.sei;*.sei|All files(*.*)|*.*||";

// Rows of a group: a label and its button (or read-only box) beside it.
constexpr short kRowHeight = 22;
// Shared by the row buttons and the read-only winder mode box, which keeps them aligned.
constexpr short kButtonWidth = 60;
constexpr short kButtonHeight = 18;

// A label at (x, y) with its button at xButton.
void Row(std::vector<DialogControl>& c, TextTable pszLabel, UINT nLabel, UINT nButton, short x, short xButton, short y)
{
    // The label ends 4 units before the button and sits 4 lower to line up with its text: x = 16
    // and xButton = 86 give a width of 66.
    c.push_back(LTEXT(pszLabel, nLabel, x, static_cast<short>(y + 4), static_cast<short>(xButton - x - 4), 10));
    c.push_back(PUSHBUTTON("", nButton, xButton, y, kButtonWidth, kButtonHeight).Dynamic());
}

std::vector<DialogControl> SettingTabControls()
{
    // Three columns of groups start at x = 8, 190 and 372, each 176 wide, which leaves 6 units
    // between them. Buttons made by Row start with an empty text, because UpdateControls writes
    // their current value.
    std::vector<DialogControl> c;
    // Left column: belt test, auto feeding, maximum drop, units, head lift.
    c.push_back(GROUPBOX(g_strBeltTest, 1619, 8, 6, 176, 96));
    Row(c, g_strBeltSpeed, 1620, IDC_BELT_SPEED, 16, 86, 20);
    c.push_back(LTEXT("mm/s", IDC_BELT_SPEED_UNIT, 150, 24, 30, 10).Dynamic());
    Row(c, g_strDirection, 1622, IDC_BELT_DIRECTION, 16, 86, static_cast<short>(20 + kRowHeight));
    c.push_back(PUSHBUTTON(g_strBeltTest, IDC_BELT_TEST, 16, 72, 160, 22));
    c.push_back(GROUPBOX("Auto Feeding", 1630, 8, 108, 176, 36).Kept());
    c.push_back(LTEXT("Auto Feeding", 1657, 16, 124, 66, 10).Kept());
    c.push_back(PUSHBUTTON("", IDC_AUTO_FEEDING, 86, 120, kButtonWidth, kButtonHeight).Dynamic());
    c.push_back(GROUPBOX(g_strMaxDrop, 1629, 8, 150, 176, 36));
    Row(c, g_strMaxDrop, 1477, IDC_MAX_DROP, 16, 86, 162);
    c.push_back(GROUPBOX(g_strWeightsMeasures, 1825, 8, 192, 176, 36));
    c.push_back(PUSHBUTTON("", IDC_UNIT_SYSTEM, 86, 204, kButtonWidth, kButtonHeight).Dynamic());
    c.push_back(GROUPBOX(g_strHeadUpDown_2, 1823, 8, 234, 176, 40));
    c.push_back(PUSHBUTTON(g_strHeadUpDown_2, IDC_HEAD_UP_DOWN, 16, 246, 160, 22));

    // Middle column: winder, belt cleaning, head cleaning.
    c.push_back(GROUPBOX(g_strWinder, 1631, 190, 6, 176, 58));
    // The mode is shown in a read-only box in the visible group; the button that switches it
    // belongs to the hidden one.
    c.push_back(LTEXT(g_strWinderMode, 1478, 198, 24, 84, 10));
    c.push_back(
        EDITTEXT(IDC_WINDER_MODE_SHOWN, 286, 20, kButtonWidth, kButtonHeight, ES_READONLY | ES_CENTER).Dynamic());
    Row(c, g_strWinderDirection, 1479, IDC_WINDER_DIRECTION, 198, 286, 40);
    // The hidden second winder group lies over the first.
    c.push_back(GROUPBOX(g_strWinderDirection, 1624, 190, 6, 176, 80));
    Row(c, g_strMode, 1655, IDC_WINDER_MODE_SWITCH, 198, 286, 18);
    Row(c, g_strDryerWinder, 1625, IDC_DRYER_WINDER_DIRECTION, 198, 286, 40);
    Row(c, g_strUnwinder, 1626, IDC_UNWINDER_DIRECTION, 198, 286, 62);
    c.push_back(GROUPBOX(g_strBeltCleaning_2, 1634, 190, 92, 176, 60));
    Row(c, g_strReleaseTimeMin, 1635, IDC_RELEASE_TIME, 198, 286, 106);
    c.push_back(CONTROL(g_strBeltCleaningPowerDown, IDC_BELT_CLEANING_AT_POWER_DOWN, ControlClass::Button,
                        BS_AUTOCHECKBOX | WS_TABSTOP, 198, 130, 164, 12));
    c.push_back(GROUPBOX(g_strHeadCleaning, 1637, 190, 158, 176, 82));
    Row(c, g_strCleaningInterval, 1591, IDC_CLEANING_INTERVAL, 198, 286, 172);
    Row(c, g_strCleaningPower, 1638, IDC_CLEANING_AT_POWER_ON, 198, 286, static_cast<short>(172 + kRowHeight));
    Row(c, g_strCleaningPowerDown, 1639, IDC_CLEANING_AT_POWER_DOWN, 198, 286,
        static_cast<short>(172 + 2 * kRowHeight));

    // Right column: sensors, the collision sensor row, the settings file, Revert and Apply.
    c.push_back(GROUPBOX(g_strSensorOff, 1642, 372, 6, 176, 80));
    Row(c, g_strWrinkleSensor, 1643, IDC_WRINKLE_SENSOR, 380, 480, 18);
    Row(c, g_strMediaEnd, 1389, IDC_MEDIA_END_SENSOR, 380, 480, static_cast<short>(18 + kRowHeight));
    Row(c, g_strMiswinderSensor, 1644, IDC_ABNORMAL_SENSOR, 380, 480, static_cast<short>(18 + 2 * kRowHeight));
    // At y = 92 this row lies below the sensor group, which ends at 86.
    Row(c, g_strCollisionSensor, 1432, IDC_WING_SENSOR, 380, 480, 92);
    c.push_back(LTEXT(g_strLoadFile, 1649, 372, 128, 176, 10));
    c.push_back(EDITTEXT(IDC_LOAD_FILE_PATH, 372, 140, 176, 14, ES_READONLY | ES_AUTOHSCROLL).Dynamic());
    c.push_back(PUSHBUTTON(g_strLoad, IDC_LOAD, 372, 160, 84, 24));
    c.push_back(PUSHBUTTON(g_strSave, IDC_SAVE, 464, 160, 84, 24));
    c.push_back(PUSHBUTTON(g_strRevert, IDC_REVERT, 372, 240, 84, 30));
    c.push_back(PUSHBUTTON(g_strApply, IDC_APPLY, 464, 240, 84, 30));
    return c;
}

const PageTemplateRegistrar kRegisterSettingTab({
    .id = IDD_SETTING_TAB,
    .controls = SettingTabControls(),
});

} // namespace

CSettingTab::CSettingTab(CWnd* pParent) : CScreenPage(IDD_SETTING_TAB, pParent)
{
}

const MessageMap* CSettingTab::GetMessageMap() const
{
    // Extends the base page's map and is built once. Belt Test, Apply and Head Up/Down are bound
    // with ON_CONTROLLER_CLICKED because they start work on the machine; the others, which change
    // edit values or handle files, use the plain click entry.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CSettingTab::OnBnClickedBeltSpeed>(IDC_BELT_SPEED),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedBeltDirection>(IDC_BELT_DIRECTION),
        ON_CONTROLLER_CLICKED<&CSettingTab::OnBnClickedBeltTest>(IDC_BELT_TEST),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedWinderMode>(IDC_WINDER_MODE_SWITCH),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedDryerWinderDirection>(IDC_DRYER_WINDER_DIRECTION),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedUnwinderDirection>(IDC_UNWINDER_DIRECTION),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedReleaseTime>(IDC_RELEASE_TIME),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedBeltCleaningAtPowerDown>(IDC_BELT_CLEANING_AT_POWER_DOWN),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedCleaningInterval>(IDC_CLEANING_INTERVAL),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedCleaningAtPowerOn>(IDC_CLEANING_AT_POWER_ON),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedCleaningAtPowerDown>(IDC_CLEANING_AT_POWER_DOWN),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedWrinkleSensor>(IDC_WRINKLE_SENSOR),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedMediaEndSensor>(IDC_MEDIA_END_SENSOR),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedAbnormalSensor>(IDC_ABNORMAL_SENSOR),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedWingSensor>(IDC_WING_SENSOR),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedLoad>(IDC_LOAD),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedSave>(IDC_SAVE),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedRevert>(IDC_REVERT),
        ON_CONTROLLER_CLICKED<&CSettingTab::OnBnClickedApply>(IDC_APPLY),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedMaxDrop>(IDC_MAX_DROP),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedUnitSystem>(IDC_UNIT_SYSTEM),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedAutoFeeding>(IDC_AUTO_FEEDING),
        ON_BN_CLICKED<&CSettingTab::OnBnClickedWinderDirection>(IDC_WINDER_DIRECTION),
        ON_CONTROLLER_CLICKED<&CSettingTab::OnBnClickedHeadUpDown>(IDC_HEAD_UP_DOWN),
    });
    return &map;
}

BOOL CSettingTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // The controls are hidden instead of being left out, so their IDs still exist for the lookups
    // here and for caption updates. The result is used directly, so each listed ID needs its
    // control in the template.
    for (const UINT nID : kHiddenWinderControls)
        GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_LOAD_FILE_PATH, "");
    return TRUE;
}

void CSettingTab::OnTabActivated()
{
    // Loading before redrawing means that edits left unapplied on an earlier visit are gone when
    // the tab is shown again.
    LoadCurrentValues();
    UpdateControls();
}

void CSettingTab::OnLanguageChanged()
{
    // Redraws without reloading, so a language change keeps edits that are not applied yet.
    UpdateControls();
}

void CSettingTab::LoadCurrentValues()
{
    // Copies the applied settings into the edit copy; StoreEditValues in OnBnClickedApply is the
    // opposite direction.
    LoadEditValues(*this, Host());
}

void CSettingTab::UpdateControls()
{
    // Captions come from the edit copy but are formed with the unit system in force,
    // g_nUnitSystem, and not with the one being edited.
    for (const ControlCaption& c : SettingTabCaptions(*this, g_nUnitSystem))
        SetDlgItemText(static_cast<int>(c.nID), c.strText);
    // A check box carries its value as a mark and not as a caption, so it is set apart from the
    // loop.
    CheckDlgButton(IDC_BELT_CLEANING_AT_POWER_DOWN, m_nBeltCleaningAtPowerDownEdit != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CSettingTab::Toggle(int& nEdit)
{
    // Any value other than 0 turns into 0, so a stored 2 also ends in the two-state range after
    // one press.
    nEdit = nEdit == 0 ? 1 : 0;
    UpdateControls();
}

void CSettingTab::OnBnClickedBeltSpeed()
{
    CSelect4Dlg dlg;
    dlg.m_strTitle = g_strBeltTestSpeed[g_nLanguage];
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3, &dlg.m_strButton4};
    // Button k shows kBeltTestSpeeds[k] converted for display, while the choice below stores the
    // table value itself, so no rounding from the conversion reaches the setting.
    for (int k = 0; k < 4; ++k)
        *pTexts[k] = BeltSpeedText(kBeltTestSpeeds[k], g_nUnitSystem);
    // The selection is used as an array index, hence the range check besides IDOK; a cancelled
    // dialog keeps the former speed.
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 4)
        m_nBeltTestSpeedEdit = kBeltTestSpeeds[dlg.m_nSelect];
    UpdateControls();
}

void CSettingTab::OnBnClickedBeltDirection()
{
    Toggle(m_nBeltTestDirectionEdit);
}

void CSettingTab::OnBnClickedBeltTest()
{
    // The run uses the values on the screen, applied or not.
    CBeltTest2Dlg dlg;
    dlg.m_nDirection = m_nBeltTestDirectionEdit;
    dlg.m_nSpeed = m_nBeltTestSpeedEdit;
    dlg.DoModal();
}

void CSettingTab::OnBnClickedWinderMode()
{
    Toggle(m_nWinderModeEdit);
}

void CSettingTab::OnBnClickedDryerWinderDirection()
{
    // Changes the same edit value as OnBnClickedWinderDirection; this handler serves the button in
    // the hidden group.
    Toggle(m_nWinderDirectionEdit);
}

void CSettingTab::OnBnClickedUnwinderDirection()
{
    Toggle(m_nUnwinderDirectionEdit);
}

void CSettingTab::OnBnClickedReleaseTime()
{
    // The key pad is given the address of the edit value, so an entry reaches the edit copy and
    // not the applied setting. The numbers 1 and 20 go along as its bounds, and the button's
    // window is passed because no UpdateControls call follows.
    Host().KeyPadInput(g_strReleaseTime[g_nLanguage], &m_nBeltCleaningReleaseTimeEdit, 1, 20,
                       GetDlgItem(IDC_RELEASE_TIME), g_strMin[g_nLanguage], 0);
}

void CSettingTab::OnBnClickedBeltCleaningAtPowerDown()
{
    // An auto check box has already changed its mark when the click arrives, so the mark is read
    // back instead of being toggled again.
    m_nBeltCleaningAtPowerDownEdit = IsDlgButtonChecked(IDC_BELT_CLEANING_AT_POWER_DOWN) == BST_CHECKED ? 1 : 0;
    UpdateControls();
}

void CSettingTab::OnBnClickedCleaningInterval()
{
    CSelect3Dlg dlg;
    dlg.m_strTitle = g_strCleaningInterval[g_nLanguage];
    dlg.m_strButton1 = g_strNo[g_nLanguage];
    dlg.m_strButton2 = CString("30 ") + g_strMin[g_nLanguage];
    dlg.m_strButton3 = CString("60 ") + g_strMin[g_nLanguage];
    // Indexed by the chosen button and parallel to the three captions above: the first gives 0 for
    // no interval, the second 30 and the third 60 minutes.
    constexpr int kIntervals[] = {0, 30, 60};
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 3)
        m_nHeadCleaningIntervalEdit = kIntervals[dlg.m_nSelect];
    UpdateControls();
}

void CSettingTab::OnBnClickedCleaningAtPowerOn()
{
    Toggle(m_nHeadCleaningAtPowerOnEdit);
}

void CSettingTab::OnBnClickedCleaningAtPowerDown()
{
    Toggle(m_nHeadCleaningAtPowerDownEdit);
}

void CSettingTab::OnBnClickedWrinkleSensor()
{
    Toggle(m_nWrinkleSensorOnOffEdit);
}

void CSettingTab::OnBnClickedMediaEndSensor()
{
    Toggle(m_nMediaEndOnOffEdit);
}

void CSettingTab::OnBnClickedAbnormalSensor()
{
    Toggle(m_nAbnormalSensorOnOffEdit);
}

void CSettingTab::OnBnClickedWingSensor()
{
    // The collision sensor is switched on the factory page; this button only shows it.
    UpdateControls();
}

void CSettingTab::OnBnClickedMaxDrop()
{
    // The edit value is a two-state choice, 0 or 1, and not a number of drops.
    Toggle(m_nMaxDropEdit);
}

void CSettingTab::OnBnClickedUnitSystem()
{
    // Only the edit copy changes; the page keeps showing speeds in the present units until Apply
    // has stored the new choice.
    Toggle(m_nUnitSystemEdit);
}

void CSettingTab::OnBnClickedAutoFeeding()
{
    Toggle(m_nEndFeedingONEdit);
}

void CSettingTab::OnBnClickedWinderDirection()
{
    Toggle(m_nWinderDirectionEdit);
}

void CSettingTab::OnBnClickedHeadUpDown()
{
    // Acts immediately and has no edit value, so Revert cannot undo it.
    RunHeadLiftToggle();
}

void CSettingTab::OnBnClickedRevert()
{
    // Goes back to the settings last applied or loaded from a file, not to factory defaults.
    LoadCurrentValues();
    UpdateControls();
    ShowNotice(Blank(g_strReverted[g_nLanguage]));
}

void CSettingTab::OnBnClickedApply()
{
    // Taken before StoreEditValues, which can change g_nUnitSystem; read afterwards, the
    // comparison below would find no difference.
    const int nUnitSystemBefore = g_nUnitSystem;
    // Must come before the wait dialog, which builds its blocks from the applied settings and
    // would otherwise send the old ones.
    StoreEditValues(*this, Host());
    // The registry holds the new values whatever the controller answers.
    Host().SaveSettings();
    CSettingApplyWaitDlg dlg;
    // IDOK means the controller replied to all the blocks; a single refusal leads to the fail
    // notice.
    if (dlg.DoModal() == IDOK) {
        ShowNotice(Blank(g_strApplied[g_nLanguage]));
        // The request to restart appears only when the unit system really changed, for example
        // from 0 to 1, and not for other settings.
        if (g_nUnitSystem != nUnitSystemBefore)
            AfxMessageBox(g_strPleaseReRunProgramUnit[g_nLanguage], MB_OK);
    } else {
        ShowNotice(Blank(g_strApplyFail[g_nLanguage]));
    }
}

void CSettingTab::OnBnClickedSave()
{
    CFileDialog dlg(FALSE, "sei", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSettingFileFilter);
    dlg.m_ofn.lpstrInitialDir = kSettingFileFolder;
    // Checked before the dialog is shown, so the user is not asked for a name in a folder that
    // does not exist.
    if (!PathIsDirectory(kSettingFileFolder)) {
        AfxMessageBox(CString("[") + kSettingFileFolder + "] - " + g_strDirectoryDoesNotExist[g_nLanguage], MB_OK);
        return;
    }
    // Clears the name of an earlier save, so that RunSaveDialog starts with an empty path.
    m_strSeiSavePath.Empty();
    if (!RunSaveDialog(dlg, m_strSeiSavePath))
        return;
    // Takes the applied settings, so changes on the screen that were not applied do not reach the
    // file.
    const int nResult = WriteSettingFile(m_strSeiSavePath, AppliedSettingFileValues(Host()));
    ShowNotice(nResult == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage]);
}

void CSettingTab::OnBnClickedLoad()
{
    CFileDialog dlg(TRUE, "sei", "", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kSettingFileFilter);
    dlg.m_ofn.lpstrInitialDir = kSettingFileFolder;
    if (dlg.DoModal() != IDOK)
        return;
    m_strSeiLoadPath = dlg.GetPathName();
    CScreenHost& host = Host();
    // Filled with the applied settings first, so the structure holds valid values even if reading
    // fails.
    SettingFileValues values = AppliedSettingFileValues(host);
    const int nResult = ReadSettingFile(m_strSeiLoadPath, values);
    // After a failed read nothing is stored and the applied settings stay as they were.
    if (nResult != 0)
        ShowNotice(g_strLoadFail[g_nLanguage]);
    else
        StoreSettingFileValues(host, values);
    // Saving and reloading run after a failure too; in both cases the page ends up showing the
    // applied settings and unapplied edits are dropped. Nothing is sent to the controller here, so
    // loaded values reach it through a later Apply.
    host.SaveSettings();
    LoadCurrentValues();
    UpdateControls();
    if (nResult == 0) {
        // The path box changes only on success and otherwise keeps the name of the last file
        // loaded.
        SetDlgItemText(IDC_LOAD_FILE_PATH, m_strSeiLoadPath);
        ShowNotice(g_strLoadOk[g_nLanguage]);
    }
}
