/*
 * Builds the factory settings page and carries out its buttons. The control list is registered at
 * program start under the page's id; on the running page most buttons change an edit copy held by
 * the page object, and UpdateControls writes captions and check marks from it. Showing the page or
 * pressing Revert refills that copy from the applied settings, while Apply stores it there, saves
 * it and then waits on the controller. The head belt reference search, the reset of the printed
 * totals and the management file load write applied values themselves, without Apply. The file
 * commands pass a chosen path to the read and write functions and report the result in a notice.
 */
#include "screens/settings/ship_tab.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/head/head_control_dlg.h"
#include "screens/head/head_gap_0_ref_dlg.h"
#include "screens/head/head_gap_entry.h"
#include "screens/head/head_info_dlg.h"
#include "screens/head/head_volt_adjust_dlg.h"
#include "screens/head/head_waveform_dlg.h"
#include "screens/head/heater_control_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "screens/host/screen_link.h"
#include "screens/host/status_images.h"
#include "screens/machine/belt_length_calc_wait_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/total_print_time_clr_wait_dlg.h"
#include "link/total_print_time.h"
#include "platform/button.h"
#include "screens/settings/file_load_prompt.h"
#include "screens/settings/firmware_update.h"
#include "screens/settings/settings_notice.h"
#include "screens/settings/ship_apply_wait_dlg.h"
#include "screens/settings/ship_file_commands.h"
#include "text/texts.h"
#include "screens/input/select_dlgs.h"

#include <iterator>
#include <optional>

namespace {

constexpr UINT IDC_LANGUAGE = 1003;
constexpr UINT IDC_HEATER_CONTROL = 1011;
constexpr UINT IDC_HEAD_INFORMATION = 1012;
constexpr UINT IDC_VOLTAGE_ADJUSTMENT = 1013;
constexpr UINT IDC_PRINT_FREQUENCY = 1014;
constexpr UINT IDC_FEED_SUB_SCAN = 1015;
constexpr UINT IDC_EDIT_FEED_TABLE = 1016;
constexpr UINT IDC_BUZZER_BEEP = 1020;
constexpr UINT IDC_FIRMWARE_UPDATE = 1138;
constexpr UINT IDC_PRINT_ORIGIN = 1193;
constexpr UINT IDC_HEAD_GAP_REFERENCE = 1196;
constexpr UINT IDC_BELT_LENGTH = 1199;
constexpr UINT IDC_RESET_TOTAL_PRINTED = 1215;
constexpr UINT IDC_TOTAL_PRINTED_TIME = 1617;
constexpr UINT IDC_COLLISION_SENSOR = 1648;
constexpr UINT IDC_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_SERIAL_NO = 1687;
constexpr UINT IDC_PURGING_TIME = 1688;
constexpr UINT IDC_HEATER_OFF_TIME = 1689;
constexpr UINT IDC_KIND_OF_INK = 1690;
constexpr UINT IDC_HEAD_BELT_REFERENCE = 1691;
constexpr UINT IDC_HEAD_VIBRATION = 1692;
constexpr UINT IDC_FEED_COMP_NOT_APPLIED = 1693;
constexpr UINT IDC_TEST_PRINT = 1694;
constexpr UINT IDC_LOAD_FEED_TABLE = 1695;
constexpr UINT IDC_SAVE_FEED_TABLE = 1696;
constexpr UINT IDC_LOAD_MANAGEMENT = 1697;
constexpr UINT IDC_SAVE_MANAGEMENT = 1698;
constexpr UINT IDC_REVERT = 1699;
constexpr UINT IDC_APPLY = 1700;
constexpr UINT IDC_COVER_OPEN_SENSOR = 1701;
constexpr UINT IDC_MAX_DROP = 1702;
constexpr UINT IDC_START_WEEPING = 1703;
constexpr UINT IDC_COMP_DIFF_AREA = 1704;
constexpr UINT IDC_COMP_LESS_MOVE_MINUS = 1708;
constexpr UINT IDC_COMP_SUB_SCAN = 1709;
constexpr UINT IDC_WAVEFORM = 1718;
constexpr UINT IDC_CLEANING_GAP_CHECK = 1735;
constexpr UINT IDC_HEAD_CONTROL = 1789;
constexpr UINT IDC_COMPENSATION_VIEW = 1845;

// Ids of controls on the printer information page, not on this one. They are reached through
// Link().SetPageItemText, so that page shows a new serial number, ink or print time without
// reloading itself.
constexpr UINT IDC_PRINTER_INFO_SERIAL_NO = 1721;
constexpr UINT IDC_PRINTER_INFO_INK_KIND = 1722;
constexpr UINT IDC_PRINTER_INFO_TOTAL_PRINT_TIME = 1685;

// File dialog filters are pairs of label and pattern, each part ended by a bar, with one more bar
// closing the list. A missing bar would shift the patterns against their labels.
constexpr const char* kFeedTableFilterOpen = "txt files(*.txt)|*.txt|All fIles(*.*)|*.*||";
constexpr const char* kFeedTableFilterSave = "text file(*.txt)|*.txt;*.txt|All files(*.*)|*.*||";
constexpr const char* kManagementFilter = "Managerment Setting File (*.mst)|*.mst;*.mst|All files(*.*)|*.*||";

// The index is the sub scan number that gets stored, so the order must not change: even entries
// are the plain modes and odd ones the I/L variant of the same resolution. The compensation sub
// scan dialog uses the front of the same list.
constexpr const char* kFeedSubScanChoices[] = {"600 DPI",  "600 DPI - I/L",  "1200 DPI", "1200 DPI - I/L",
                                               "1800 DPI", "1800 DPI - I/L", "2400 DPI", "2400 DPI - I/L"};

// The feed compensation test print of each sub scan (0 to 7): the compensation set of the
// print and its pass count. The 2400 dpi modes have no set of their own and take 1800 I/L's.
struct FeedTestPrint {
    int nCalibValue;
    int nPassMode;
};
// Indexed by the edited sub scan in the order of kFeedSubScanChoices. Index 1, 600 DPI - I/L,
// prints with set 1 in 2 passes; index 7, 2400 DPI - I/L, prints with set 5 in 8 passes.
constexpr FeedTestPrint kFeedTestPrints[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 3}, {5, 6}, {5, 4}, {5, 8}};
constexpr int kFeedTestPattern = 18;  // compensation not applied
constexpr int kFeedApplyPattern = 19; // with the applied compensation

// The plain key pad buttons: one edit copy each, held as typed.
struct KeyPadValue {
    UINT nID;
    // Null when the title follows the language; OnBnClickedKeyPadValue then takes
    // g_strColorVibration in the current language instead.
    const char* pszTitle;
    // The address of a text array with one entry per language. It is indexed at each press, so a
    // language change needs no update of this table.
    const char* const* pszUnit;
    int nMin;
    int nMax;
    int nDecimals;
    // A pointer to member, so one handler can hand the key pad the right field of the page object.
    // A new row also needs its id in the message map, or its button never reaches the handler.
    int ShipTabEdits::*pEdit;
};
const KeyPadValue kKeyPadValues[] = {
    {IDC_HEATER_OFF_TIME, "Heater Off Time", g_strMin, 1, 20, 0, &ShipTabEdits::m_nHeaterOffTimeEdit},
    {IDC_HEAD_VIBRATION, nullptr, g_strKhz, 0, 300, 1, &ShipTabEdits::m_nColorVibrationFreqEdit},
    {IDC_START_WEEPING, "Start Weeping", g_strDrop_2, 1, 10000, 0, &ShipTabEdits::m_nStartWeepingNumberEdit},
};

// The five compensation values of the shown mode, buttons 1704 to 1708 in order.
struct CompensationValue {
    const char* pszTitle;
    const char* pszUnit;
    int nMin;
    // Points to a whole array with one element per sub scan mode; the handler adds the mode index
    // when the button is pressed.
    int (ShipTabEdits::*pEdit)[kCompensationEntries];
};
// The position is the button id minus IDC_COMP_DIFF_AREA, so rows and ids must stay in step:
// button 1705 is row 1, the repeat count. That row is the one counted in times instead of um, and
// its minimum is 1 rather than 0.
const CompensationValue kCompensationValues[] = {
    {"보정 완료 목표 범위 (±)", "[um]", 0, &ShipTabEdits::m_nCompensationDiffAreaUmEdit},
    {"보정 반복 최대 횟수", "[번]", 1, &ShipTabEdits::m_nCompensationRetryNumberEdit},
    {"처음에 목표 값 보다 적게 가는 거리", "[um]", 0, &ShipTabEdits::m_nCompensationFirstMinusValueEdit},
    {"보정후 적게 움직였을 때 오차에서 적게 가는 거리", "[um]", 0, &ShipTabEdits::m_nCompensationMoreMoveMinusEdit},
    {"보정후 더 움직였을 때 오차에서 뒤로 더 가는 거리", "[um]", 0, &ShipTabEdits::m_nCompensationLessMoveMinusEdit},
};
constexpr int kCompensationValueMax = 1000;

// Layout, in dialog units: four columns of groups; a row is a label, its value button and a
// unit label.
constexpr short kColA = 6;
// Columns start 140 units apart and a group is 134 wide, which leaves a gap of 6: the first group
// covers 6 to 140 and the second starts at 146.
constexpr short kColB = 146;
constexpr short kColC = 286;
constexpr short kColD = 426;
constexpr short kColWidth = 134;
constexpr short kRow = 17;
constexpr short kValueWidth = 46;
constexpr short kValueHeight = 14;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// Adds two or three controls that fill one column width. From x, the label covers 6 to 64, the
// button 64 to 110 and the unit 112 to 132, just inside the 134 of the group. The button starts
// with an empty caption because its text is the value, which UpdateControls supplies. Rows without
// a unit, such as the ink or the collision sensor, leave the last argument out.
void ValueRow(std::vector<DialogControl>& c, DialogControl label, UINT nButton, short x, short y,
              std::optional<DialogControl> unit = std::nullopt)
{
    c.push_back(std::move(label));
    c.push_back(PUSHBUTTON("", nButton, static_cast<short>(x + 64), y, kValueWidth, kValueHeight).Dynamic());
    if (unit)
        c.push_back(std::move(*unit));
}

DialogControl Label(const char* pszText, short x, short y)
{
    // The text starts 3 units below the row's top, so its height of 9 sits near the middle of the
    // button's 14.
    return LTEXT(pszText, IDC_STATIC, static_cast<short>(x + 6), static_cast<short>(y + 3), 58, 9).Kept();
}

DialogControl Unit(const char* pszText, UINT nID, short x, short y)
{
    DialogControl c = LTEXT(pszText, nID, static_cast<short>(x + 112), static_cast<short>(y + 3), 20, 9);
    // A unit with an id of its own can be rewritten at run time, as the length units are when the
    // unit system changes, so it is marked Dynamic. Units sharing IDC_STATIC cannot be addressed
    // one by one and keep their text.
    return nID == IDC_STATIC ? c.Kept() : c.Dynamic();
}

short RowY(int nRow)
{
    // Row 0 starts at 16, under the group's title, and each further row lies 17 lower. Row 10, the
    // last in use, covers 186 to 200 and still fits the group that ends at 208.
    return static_cast<short>(16 + kRow * nRow);
}

// A factory page: its labels, groups and buttons read the same in every language; only the
// values it shows follow the language.
std::vector<DialogControl> ShipTabControls()
{
    // The order of the pushes is the order of the controls in the template, which in a dialog also
    // sets the tab order. Insert a new control where the user should reach it.
    std::vector<DialogControl> c;
    // System references and versions.
    const short a = kColA;
    c.push_back(GROUPBOX("System Reference", IDC_STATIC, a, 4, kColWidth, 204).Kept());
    c.push_back(Label("Printer Serial No", a, RowY(0)));
    c.push_back(
        EDITTEXT(IDC_SERIAL_NO, static_cast<short>(a + 64), RowY(0), 66, kValueHeight, ES_AUTOHSCROLL).Dynamic());
    ValueRow(c, Label("Print Origin", a, RowY(1)), IDC_PRINT_ORIGIN, a, RowY(1), Unit("mm", 1831, a, RowY(1)));
    ValueRow(c, Label("Purging Time", a, RowY(2)), IDC_PURGING_TIME, a, RowY(2), Unit("sec", IDC_STATIC, a, RowY(2)));
    ValueRow(c, Label("Heater Off Time", a, RowY(3)), IDC_HEATER_OFF_TIME, a, RowY(3),
             Unit("min", IDC_STATIC, a, RowY(3)));
    ValueRow(c, Label("Kind of Ink", a, RowY(4)), IDC_KIND_OF_INK, a, RowY(4));
    ValueRow(c, Label("Head Gap Ref.", a, RowY(5)), IDC_HEAD_GAP_REFERENCE, a, RowY(5), Unit("mm", 1836, a, RowY(5)));
    ValueRow(c, Label("Head Belt Ref.", a, RowY(6)), IDC_HEAD_BELT_REFERENCE, a, RowY(6), Unit("mm", 1838, a, RowY(6)));
    ValueRow(c, Label("Belt Length", a, RowY(7)), IDC_BELT_LENGTH, a, RowY(7), Unit("mm", 1832, a, RowY(7)));
    ValueRow(c, Label("Head Vibration", a, RowY(8)), IDC_HEAD_VIBRATION, a, RowY(8),
             Unit("kHz", IDC_STATIC, a, RowY(8)));
    ValueRow(c, Label("Max Drop", a, RowY(9)), IDC_MAX_DROP, a, RowY(9));
    ValueRow(c, Label("Start Weeping", a, RowY(10)), IDC_START_WEEPING, a, RowY(10),
             Unit("drop", IDC_STATIC, a, RowY(10)));
    c.push_back(GROUPBOX("Version", IDC_STATIC, a, 214, kColWidth, 74).Kept());
    const char* const versionLabels[] = {"Firmware", "Hardware", "FPGA"};
    for (int k = 0; k < 3; ++k) {
        const auto y = static_cast<short>(228 + 18 * k);
        c.push_back(
            LTEXT(versionLabels[k], IDC_STATIC, static_cast<short>(a + 6), static_cast<short>(y + 3), 46, 9).Kept());
        // The three version boxes take the consecutive ids 1218, 1219 and 1220 in the order of
        // versionLabels, so reordering the labels would put a version beside the wrong name.
        c.push_back(EDITTEXT(static_cast<UINT>(1218 + k), static_cast<short>(a + 54), y, 74, kValueHeight,
                             ES_READONLY | ES_AUTOHSCROLL)
                        .Dynamic());
    }

    // Head tools, switches, language and firmware.
    const short b = kColB;
    const auto toolButton = [&](const char* pszText, UINT nID, short y) {
        c.push_back(PUSHBUTTON(pszText, nID, static_cast<short>(b + 6), y, kColWidth - 12, 16).Kept());
    };
    c.push_back(GROUPBOX("HEAD", IDC_STATIC, b, 4, kColWidth, 104).Kept());
    toolButton("Heater Control", IDC_HEATER_CONTROL, 16);
    toolButton("Head Control", IDC_HEAD_CONTROL, 34);
    toolButton("Voltage Adjustment", IDC_VOLTAGE_ADJUSTMENT, 52);
    toolButton("Waveform", IDC_WAVEFORM, 70);
    toolButton("Head Information", IDC_HEAD_INFORMATION, 88);
    c.push_back(GROUPBOX("etc", IDC_STATIC, b, 112, kColWidth, 90).Kept());
    c.push_back(CONTROL("Cover Open Sensor Enable", IDC_COVER_OPEN_SENSOR, ControlClass::Button, kCheckBox,
                        static_cast<short>(b + 6), 124, kColWidth - 12, 12)
                    .Kept());
    c.push_back(CONTROL("Buzzer Beep Enable", IDC_BUZZER_BEEP, ControlClass::Button, kCheckBox,
                        static_cast<short>(b + 6), 140, kColWidth - 12, 12)
                    .Kept());
    ValueRow(c, Label("Collision Sensor", b, 156), IDC_COLLISION_SENSOR, b, 156);
    c.push_back(
        PUSHBUTTON("Cleaning Gap Check", IDC_CLEANING_GAP_CHECK, static_cast<short>(b + 6), 178, kColWidth - 12, 18)
            .Kept());
    c.push_back(GROUPBOX("Language", IDC_STATIC, b, 206, kColWidth, 82).Kept());
    c.push_back(PUSHBUTTON("", IDC_LANGUAGE, static_cast<short>(b + 6), 220, 60, 40, BS_BITMAP).Kept());
    c.push_back(
        PUSHBUTTON("Firmware\nUpdate", IDC_FIRMWARE_UPDATE, static_cast<short>(b + 70), 220, 58, 40, BS_MULTILINE)
            .Kept());

    // Feed compensation: the table file and the linear compensation of one mode.
    const short x = kColC;
    c.push_back(GROUPBOX("Feed", IDC_STATIC, x, 4, kColWidth, 74).Kept());
    c.push_back(CONTROL("Compensation not Applied", IDC_FEED_COMP_NOT_APPLIED, ControlClass::Button, kCheckBox,
                        static_cast<short>(x + 6), 16, kColWidth - 12, 12)
                    .Kept());
    ValueRow(c, Label("Sub Scan", x, 32), IDC_FEED_SUB_SCAN, x, 32);
    c.push_back(PUSHBUTTON("Load", IDC_LOAD_FEED_TABLE, static_cast<short>(x + 6), 54, 36, 18).Kept());
    c.push_back(PUSHBUTTON("Save", IDC_SAVE_FEED_TABLE, static_cast<short>(x + 44), 54, 36, 18).Kept());
    c.push_back(PUSHBUTTON("Edit Value", IDC_EDIT_FEED_TABLE, static_cast<short>(x + 82), 54, 48, 18).Kept());
    c.push_back(GROUPBOX("보정 파라미터", IDC_STATIC, x, 84, kColWidth, 204).Kept());
    ValueRow(c, Label("Sub Scan", x, 96), IDC_COMP_SUB_SCAN, x, 96);
    // Each row is 28 high, since the titles need two or three lines: the rows start at 116, 144,
    // 172, 200 and 228. The last title ends at 254, above the Compensation View button at 262.
    for (int k = 0; k < 5; ++k) {
        const auto y = static_cast<short>(116 + 28 * k);
        c.push_back(LTEXT(kCompensationValues[k].pszTitle, IDC_STATIC, static_cast<short>(x + 6), y, 74, 26).Kept());
        // The ids are computed from the first one, giving 1704 to 1708. They must remain
        // consecutive and in the order of kCompensationValues, because the click handler turns the
        // id back into the row index.
        c.push_back(
            PUSHBUTTON("", static_cast<UINT>(IDC_COMP_DIFF_AREA + k), static_cast<short>(x + 82), y, 32, kValueHeight)
                .Dynamic());
        // Row 1 is the repeat count and is labelled in times; the other four rows are distances in
        // um.
        c.push_back(
            LTEXT(k == 1 ? "번" : "um", IDC_STATIC, static_cast<short>(x + 116), static_cast<short>(y + 3), 14, 9)
                .Kept());
    }
    c.push_back(
        PUSHBUTTON("Compensation View", IDC_COMPENSATION_VIEW, static_cast<short>(x + 6), 262, kColWidth - 12, 18)
            .Kept());

    // Totals, the management file, Revert and Apply.
    const short d = kColD;
    c.push_back(GROUPBOX("Total Printed Length/Time", IDC_STATIC, d, 4, kColWidth - 10, 78).Kept());
    c.push_back(EDITTEXT(1616, static_cast<short>(d + 6), 16, 88, kValueHeight, ES_READONLY | ES_RIGHT).Dynamic());
    c.push_back(LTEXT("m", 1833, static_cast<short>(d + 98), 19, 20, 9).Dynamic());
    c.push_back(
        EDITTEXT(IDC_TOTAL_PRINTED_TIME, static_cast<short>(d + 6), 34, 88, kValueHeight, ES_READONLY | ES_RIGHT)
            .Dynamic());
    c.push_back(PUSHBUTTON("Reset", IDC_RESET_TOTAL_PRINTED, static_cast<short>(d + 6), 56, 60, 18).Kept());
    c.push_back(GROUPBOX("Load File", IDC_STATIC, d, 88, kColWidth - 10, 62).Kept());
    c.push_back(
        EDITTEXT(IDC_LOAD_FILE_PATH, static_cast<short>(d + 6), 100, 112, kValueHeight, ES_READONLY | ES_AUTOHSCROLL)
            .Dynamic());
    c.push_back(PUSHBUTTON("Load", IDC_LOAD_MANAGEMENT, static_cast<short>(d + 6), 122, 54, 20).Kept());
    c.push_back(PUSHBUTTON("Save", IDC_SAVE_MANAGEMENT, static_cast<short>(d + 64), 122, 54, 20).Kept());
    c.push_back(PUSHBUTTON("Print Frequency", IDC_PRINT_FREQUENCY, static_cast<short>(d + 6), 160, 112, 20).Kept());
    c.push_back(PUSHBUTTON("Test Print", IDC_TEST_PRINT, static_cast<short>(d + 6), 186, 112, 20).Kept());
    c.push_back(PUSHBUTTON("Revert", IDC_REVERT, static_cast<short>(d + 6), 252, 54, 30).Kept());
    c.push_back(PUSHBUTTON("Apply", IDC_APPLY, static_cast<short>(d + 64), 252, 54, 30).Kept());
    return c;
}

// Runs during static initialization, before any page is created. ShipTabControls must therefore
// not read globals of other source files that need run-time initialization, because their order
// against this one is not fixed. The tables it does use are defined above it in this file.
const PageTemplateRegistrar kRegisterShipTab({
    .id = IDD_SHIP_TAB,
    .controls = ShipTabControls(),
});

} // namespace

CShipTab::CShipTab(CWnd* pParent) : CScreenPage(IDD_SHIP_TAB, pParent)
{
}

const MessageMap* CShipTab::GetMessageMap() const
{
    // Built on the first call and shared by all later ones; it extends the base page's map, so the
    // inherited handlers stay in force. Handlers that need the pressed id are mapped with
    // ON_CONTROL_RANGE, even for a single button, because ON_BN_CLICKED passes no id.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CShipTab::OnBnClickedPrintOrigin>(IDC_PRINT_ORIGIN),
        ON_BN_CLICKED<&CShipTab::OnBnClickedPurgingTime>(IDC_PURGING_TIME),
        ON_CONTROL_RANGE<&CShipTab::OnBnClickedKeyPadValue>(BN_CLICKED, IDC_HEATER_OFF_TIME, IDC_HEATER_OFF_TIME),
        ON_CONTROL_RANGE<&CShipTab::OnBnClickedKeyPadValue>(BN_CLICKED, IDC_HEAD_VIBRATION, IDC_HEAD_VIBRATION),
        ON_CONTROL_RANGE<&CShipTab::OnBnClickedKeyPadValue>(BN_CLICKED, IDC_START_WEEPING, IDC_START_WEEPING),
        ON_BN_CLICKED<&CShipTab::OnBnClickedKindOfInk>(IDC_KIND_OF_INK),
        ON_BN_CLICKED<&CShipTab::OnBnClickedHeadGapReference>(IDC_HEAD_GAP_REFERENCE),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedHeadBeltReference>(IDC_HEAD_BELT_REFERENCE),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedBeltLength>(IDC_BELT_LENGTH),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedResetTotalPrinted>(IDC_RESET_TOTAL_PRINTED),
        ON_BN_CLICKED<&CShipTab::OnBnClickedFeedCompNotApplied>(IDC_FEED_COMP_NOT_APPLIED),
        ON_BN_CLICKED<&CShipTab::OnBnClickedFeedSubScan>(IDC_FEED_SUB_SCAN),
        ON_BN_CLICKED<&CShipTab::OnBnClickedLoadFeedTable>(IDC_LOAD_FEED_TABLE),
        ON_BN_CLICKED<&CShipTab::OnBnClickedSaveFeedTable>(IDC_SAVE_FEED_TABLE),
        ON_BN_CLICKED<&CShipTab::OnBnClickedEditFeedTable>(IDC_EDIT_FEED_TABLE),
        ON_BN_CLICKED<&CShipTab::OnBnClickedFirmwareUpdate>(IDC_FIRMWARE_UPDATE),
        ON_BN_CLICKED<&CShipTab::OnBnClickedHeaterControl>(IDC_HEATER_CONTROL),
        ON_BN_CLICKED<&CShipTab::OnBnClickedLoadManagement>(IDC_LOAD_MANAGEMENT),
        ON_BN_CLICKED<&CShipTab::OnBnClickedSaveManagement>(IDC_SAVE_MANAGEMENT),
        ON_BN_CLICKED<&CShipTab::OnBnClickedCoverOpenSensor>(IDC_COVER_OPEN_SENSOR),
        ON_BN_CLICKED<&CShipTab::OnBnClickedBuzzerBeep>(IDC_BUZZER_BEEP),
        ON_BN_CLICKED<&CShipTab::OnBnClickedRevert>(IDC_REVERT),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedApply>(IDC_APPLY),
        ON_BN_CLICKED<&CShipTab::OnBnClickedMaxDrop>(IDC_MAX_DROP),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedCleaningGapCheck>(IDC_CLEANING_GAP_CHECK),
        ON_BN_CLICKED<&CShipTab::OnBnClickedHeadControl>(IDC_HEAD_CONTROL),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedWaveform>(IDC_WAVEFORM),
        ON_CONTROLLER_CLICKED<&CShipTab::OnBnClickedHeadInformation>(IDC_HEAD_INFORMATION),
        ON_BN_CLICKED<&CShipTab::OnBnClickedLanguage>(IDC_LANGUAGE),
        ON_BN_CLICKED<&CShipTab::OnBnClickedVoltageAdjustment>(IDC_VOLTAGE_ADJUSTMENT),
        ON_BN_CLICKED<&CShipTab::OnBnClickedCompensationView>(IDC_COMPENSATION_VIEW),
        ON_CONTROL_RANGE<&CShipTab::OnBnClickedCompensationValue>(BN_CLICKED, IDC_COMP_DIFF_AREA,
                                                                  IDC_COMP_LESS_MOVE_MINUS),
        ON_BN_CLICKED<&CShipTab::OnBnClickedCompSubScan>(IDC_COMP_SUB_SCAN),
        ON_BN_CLICKED<&CShipTab::OnBnClickedCollisionSensor>(IDC_COLLISION_SENSOR),
        ON_BN_CLICKED<&CShipTab::OnBnClickedPrintFrequency>(IDC_PRINT_FREQUENCY),
        ON_BN_CLICKED<&CShipTab::OnBnClickedTestPrint>(IDC_TEST_PRINT),
    });
    return &map;
}

BOOL CShipTab::OnInitDialog()
{
    // The base call comes first, before any control is fetched or given text.
    CScreenPage::OnInitDialog();
    if (auto* pLanguage = static_cast<CButton*>(GetDlgItem(IDC_LANGUAGE)))
        pLanguage->SetBitmap(Host().StatusImage(kLanguageFace));
    SetDlgItemText(IDC_LOAD_FILE_PATH, "");
    // Shows the edit copy as it stands. The applied values are not fetched here but in
    // OnTabActivated, each time the page is shown.
    UpdateControls();
    return TRUE;
}

void CShipTab::OnTabActivated()
{
    // The load has to come first: UpdateControls reads the edit copy, and in the other order the
    // page would show the edits just dropped.
    LoadCurrentValues();
    UpdateControls();
}

void CShipTab::OnLanguageChanged()
{
    // The edit copy is not reloaded, so values typed but not yet applied survive a change of
    // language; the captions alone are made again.
    UpdateControls();
}

void CShipTab::LoadCurrentValues()
{
    // Changes the edit copy and leaves the controls alone, so a caller that wants the new values
    // on screen must run UpdateControls afterwards.
    LoadShipEditValues(*this, Host());
}

void CShipTab::UpdateControls()
{
    // The captions are made from three sources: this page's edit copy, the values held behind
    // Host().ShipTab(), where the max drop and compensation sub scan edits live, and the unit
    // system. After a change to any of them this has to run again.
    for (const ControlCaption& c : ShipTabCaptions(*this, Host().ShipTab(), g_nUnitSystem))
        SetDlgItemText(static_cast<int>(c.nID), c.strText);
    // The check boxes are automatic and flip themselves on a click. Setting them from the edit
    // copy here keeps the mark and the value that Apply will store in agreement.
    for (const ControlCheck& c : ShipTabChecks(*this))
        CheckDlgButton(static_cast<int>(c.nID), c.bChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CShipTab::Toggle(int& nEdit)
{
    nEdit = nEdit == 0 ? 1 : 0;
    UpdateControls();
}

void CShipTab::OnBnClickedPrintOrigin()
{
    // The pad gets the address of the edit field, with limits that allow an origin on either side
    // of zero. The caption is then remade by UpdateControls in the current unit system.
    EnterLengthOnKeyPad(g_strPrintOrigin[g_nLanguage], &m_nPrintOriginEdit, -2000, 2000, GetDlgItem(IDC_PRINT_ORIGIN),
                        1, g_nUnitSystem == 1, kInchPadPrintOrigin);
    UpdateControls();
}

void CShipTab::OnBnClickedHeadGapReference()
{
    EnterLengthOnKeyPad(g_strHeadGapReference_2[g_nLanguage], &m_nHeadGapReferenceEdit, 0, 150,
                        GetDlgItem(IDC_HEAD_GAP_REFERENCE), 1, g_nUnitSystem == 1, kInchPadTenths);
    UpdateControls();
}

void CShipTab::OnBnClickedPurgingTime()
{
    // Typed in whole seconds; the edit copy keeps whole seconds even when the pad is cancelled.
    int nSeconds = m_nPurgingTimeEdit / 1000;
    // The field holds milliseconds but the pad works on a local copy in seconds, limited to 1 to
    // 5. An edit of 2500 opens as 2 and is written back as 2000, since the division drops the
    // fraction.
    Host().KeyPadInput("Purging Time", &nSeconds, 1, 5, GetDlgItem(IDC_PURGING_TIME), g_strSec_2[g_nLanguage], 0);
    m_nPurgingTimeEdit = nSeconds * 1000;
}

void CShipTab::OnBnClickedKeyPadValue(UINT nID)
{
    // Finds the row by button id and lets the pad write into that row's edit field. An id without
    // a row opens nothing.
    for (const KeyPadValue& v : kKeyPadValues)
        if (v.nID == nID)
            Host().KeyPadInput(v.pszTitle ? CString(v.pszTitle) : CString(g_strColorVibration[g_nLanguage]),
                               &(this->*v.pEdit), v.nMin, v.nMax, GetDlgItem(static_cast<int>(nID)),
                               v.pszUnit[g_nLanguage], v.nDecimals);
}

void CShipTab::OnBnClickedCompensationValue(UINT nID)
{
    // The mode chosen with the compensation sub scan button selects the array element. A value
    // outside the arrays opens no pad, which keeps the address passed below within bounds.
    const int nMode = Host().ShipTab().m_nCompensationLinearSubScanEdit;
    if (nMode < 0 || nMode >= kCompensationEntries)
        return;
    // Button 1706 gives index 2, the third row. The index is not checked here; the message map's
    // range of 1704 to 1708 is what keeps it inside the table.
    const CompensationValue& v = kCompensationValues[nID - IDC_COMP_DIFF_AREA];
    Host().KeyPadInput(v.pszTitle, &(this->*v.pEdit)[nMode], v.nMin, kCompensationValueMax,
                       GetDlgItem(static_cast<int>(nID)), v.pszUnit, 0);
}

void CShipTab::OnBnClickedKindOfInk()
{
    CSelect3Dlg dlg;
    dlg.m_strTitle = "Kind of Ink";
    dlg.m_strButton1 = g_strReactive1[g_nLanguage];
    dlg.m_strButton2 = g_strDisperse1[g_nLanguage];
    dlg.m_strButton3 = g_strAcid1[g_nLanguage];
    // The button position is the stored ink number: 0 reactive, 1 disperse, 2 acid. Cancelling, or
    // a selection outside that range, leaves the edit unchanged.
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 3)
        m_nKindOfInkEdit = dlg.m_nSelect;
    UpdateControls();
}

void CShipTab::OnBnClickedFeedSubScan()
{
    CSelect8Dlg dlg;
    dlg.m_strTitle = "Sub Scan";
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3, &dlg.m_strButton4,
                               &dlg.m_strButton5, &dlg.m_strButton6, &dlg.m_strButton7, &dlg.m_strButton8};
    for (int k = 0; k < 8; ++k)
        *pTexts[k] = kFeedSubScanChoices[k];
    // The chosen position is stored as the sub scan and later indexes kFeedTestPrints, so both
    // tables must list the modes in the same order.
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 8)
        m_nFeedCompensationSubScanEdit = dlg.m_nSelect;
    UpdateControls();
}

void CShipTab::OnBnClickedCompSubScan()
{
    CSelect6Dlg dlg;
    dlg.m_strTitle = "Sub Scan";
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3,
                               &dlg.m_strButton4, &dlg.m_strButton5, &dlg.m_strButton6};
    // Offers the first kCompensationModes entries of the shared list. pTexts has six places, so
    // that constant must not grow past six without a larger dialog.
    for (int k = 0; k < kCompensationModes; ++k)
        *pTexts[k] = kFeedSubScanChoices[k];
    // Selects which element of the five compensation arrays the page shows and edits. Values typed
    // for another mode stay in their own elements and return when that mode is chosen again.
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < kCompensationModes)
        Host().ShipTab().m_nCompensationLinearSubScanEdit = dlg.m_nSelect;
    UpdateControls();
}

void CShipTab::OnBnClickedFeedCompNotApplied()
{
    Toggle(m_nFeedCompensationNotApplyEdit);
}

void CShipTab::OnBnClickedCoverOpenSensor()
{
    Toggle(m_nSafetySensorEdit);
}

void CShipTab::OnBnClickedBuzzerBeep()
{
    Toggle(m_nBuzzerBeepEnableEdit);
}

void CShipTab::OnBnClickedMaxDrop()
{
    // This edit is kept behind Host().ShipTab() rather than in the page's edit copy; Toggle takes
    // a reference and so serves both places.
    Toggle(Host().ShipTab().m_nMaxDropEdit);
}

void CShipTab::OnBnClickedCollisionSensor()
{
    Toggle(m_nWingSensorOnOffEdit);
}

void CShipTab::OnBnClickedHeadBeltReference()
{
    // The references found are applied and saved at once, without Apply.
    CHeadGap0RefDlg dlg;
    // The search starts from the two references as now edited, applied or not, and from the
    // applied base position. All three must be set before DoModal.
    dlg.m_nGapRef = m_nHeadGapReferenceEdit;
    dlg.m_nGap0Ref = m_nHeadGap0ReferenceEdit;
    dlg.m_nBasePos = Host().ShipTab().m_nHeadGapBasePosition;
    if (dlg.DoModal() == IDOK) {
        // Both the edit copy and the applied values are written. With the applied value alone, the
        // next Apply would put the old edit back; with the edit alone, Revert would lose the
        // reference found.
        m_nHeadGapReferenceEdit = dlg.m_nGapRef;
        m_nHeadGap0ReferenceEdit = dlg.m_nGap0Ref;
        Host().ShipTab().m_nHeadGapReference = dlg.m_nGapRef;
        Link().GetShipTabReplies().m_nHeadGap0Reference = dlg.m_nGap0Ref;
        Host().ShipTab().m_nHeadGapBasePosition = dlg.m_nBasePos;
        Host().SaveSettings();
    }
    UpdateControls();
}

void CShipTab::OnBnClickedBeltLength()
{
    CBeltLengthCalcWaitDlg dlg;
    // The measured length comes from the controller's reply and goes to the edit copy only, so it
    // takes effect with Apply. Any other result keeps the previous edit.
    if (dlg.DoModal() == IDOK)
        m_nBeltLengthEdit = Link().GetShipTabReplies().m_nBeltLengthMeasured;
    UpdateControls();
}

void CShipTab::OnBnClickedResetTotalPrinted()
{
    CTotalPrintTimeClrWaitDlg dlg;
    if (dlg.DoModal() == IDOK) {
        // The time is read back from the controller's reply once the wait ended with OK, and the
        // same text goes to this page and to the printer information page so that the two agree.
        const CString strTime = ConvertTotalPrintTime(Link().GetShipTabReplies());
        Link().SetPageItemText(LinkPage::PrinterInformationTab, IDC_PRINTER_INFO_TOTAL_PRINT_TIME, strTime);
        SetDlgItemText(IDC_TOTAL_PRINTED_TIME, strTime);
    }
    Host().MainSettings().m_nTotalPrintedLength = 0;
    UpdateControls();
}

void CShipTab::OnBnClickedHeaterControl()
{
    EditHeaters(m_nHeaterControlEnableEdit, m_nHeaterControlTemperatureEdit);
}

void CShipTab::OnBnClickedHeadControl()
{
    EditHeadControl(m_nHEADControlEdit);
}

void CShipTab::OnBnClickedVoltageAdjustment()
{
    EditHeadVoltages(m_nHeadVoltAdjustEdit, m_HeadUnitVoltEdit);
}

void CShipTab::OnBnClickedWaveform()
{
    CHeadWaveformDlg dlg;
    dlg.DoModal();
}

void CShipTab::OnBnClickedHeadInformation()
{
    CHeadInfoDlg dlg;
    dlg.DoModal();
}

void CShipTab::OnBnClickedCleaningGapCheck()
{
    CCleanGapSetWaitDlg dlg;
    // The mode has to be set before DoModal, which does not return until the dialog has closed.
    dlg.m_nGapSetMode = 1;
    dlg.DoModal();
}

void CShipTab::OnBnClickedPrintFrequency()
{
    // The edit copy changes only on OK and reaches the main dialog's settings with Apply.
    OpenScreen(kPrintFrequencyOpener, m_nPrintFrequencyEdit);
}

void CShipTab::OnBnClickedTestPrint()
{
    CScreenHost& host = Host();
    if (host.CheckMachineReadyToPrint() != 0)
        return;
    // Uses the edited sub scan, so a mode can be test printed before it is applied. Outside the
    // table nothing is printed, and the check must stay ahead of the lookup.
    const int nSubScan = m_nFeedCompensationSubScanEdit;
    if (nSubScan < 0 || nSubScan >= static_cast<int>(std::size(kFeedTestPrints)))
        return;
    // The print sends the applied compensation values of this set, not the edit copies.
    host.ShipTab().m_nCalibValue = kFeedTestPrints[nSubScan].nCalibValue;
    if (host.CheckMachineReadyToPrint() != 0)
        return;
    // The check box as it now stands decides, without Apply. It picks the title and the pattern
    // together: 18 for a print without compensation, 19 for one with it. Sub scan 3, 1200 DPI -
    // I/L, would run either pattern in 4 passes.
    const bool bNotApplied = m_nFeedCompensationNotApplyEdit == 1;
    OpenScreen(kCheckedCalibPrintOpener, (bNotApplied ? g_strFeedTest : g_strFeedApply)[g_nLanguage],
               bNotApplied ? kFeedTestPattern : kFeedApplyPattern, kFeedTestPrints[nSubScan].nPassMode);
}

void CShipTab::OnBnClickedCompensationView()
{
    // A switch with no control of its own on this page: 1 turns the read-out off, any other value
    // turns it on.
    int& bShow = Machine().m_bShowFeedCompDebug;
    if (bShow == 1) {
        bShow = 0;
        // Empties the main dialog's read-out fields when switching off, so that the last figures
        // do not stay there looking current.
        for (const UINT nID : kFeedCompReadOut)
            Link().SetPageItemText(LinkPage::MainDialog, static_cast<int>(nID), "");
    } else {
        bShow = 1;
    }
}

void CShipTab::OnBnClickedFirmwareUpdate()
{
    // Unlike the main dialog's command, the page does not refuse while a job prints. The
    // manager settings page's button comes here too, and this page is the one closed.
    RunControllerFirmwareUpdate(this);
}

void CShipTab::OnBnClickedLanguage()
{
    OpenScreen(kLanguageWithRestartOpener);
}

void CShipTab::OnBnClickedRevert()
{
    // Discards every edit held in the edit copy, not just the last one. Values already stored
    // outside Apply, such as a head belt reference found, are part of the applied settings and
    // remain.
    LoadCurrentValues();
    UpdateControls();
    // The factory page's notices read the same in every language.
    ShowNotice(Blank("Was reverted."));
}

void CShipTab::OnBnClickedApply()
{
    CString strSerialNo;
    // The serial number is taken from the control itself, because no handler here copies it while
    // it is being typed.
    GetDlgItemText(IDC_SERIAL_NO, strSerialNo);
    CScreenHost& host = Host();
    // Must precede the lines below: the ink name is looked up from the applied value, and
    // SaveSettings is meant to save the new settings rather than the old.
    StoreShipEditValues(*this, strSerialNo, host);
    Link().SetPageItemText(LinkPage::PrinterInformationTab, IDC_PRINTER_INFO_SERIAL_NO, strSerialNo);
    // An ink number without a name gives an empty text, and the printer information page then
    // keeps what it shows.
    if (const CString strInk = KindOfInkName(host.ShipTab().m_nKindOfInk); !strInk.IsEmpty())
        Link().SetPageItemText(LinkPage::PrinterInformationTab, IDC_PRINTER_INFO_INK_KIND, strInk);
    Link().UpdateStatusIcons();
    // The registry holds the new values whatever the controller answers.
    host.SaveSettings();
    CShipApplyWaitDlg dlg;
    ShowNotice(Blank(dlg.DoModal() == IDOK ? "Was applied." : "Apply Fail."));
}

void CShipTab::OnBnClickedLoadFeedTable()
{
    if (!ChooseFileToLoad(this, "txt", kFeedTableFilterOpen, kFeedCompFileFolder, m_strFeedCompLoadPath))
        return;
    // The table read waits in the edit copy for Apply.
    const int nResult = ReadFeedCompFile(m_strFeedCompLoadPath, m_abyFeedCompTableEdit);
    ShowNotice(nResult == 0 ? g_strLoadOk[g_nLanguage] : g_strLoadFail[g_nLanguage], g_strNo);
}

void CShipTab::OnBnClickedSaveFeedTable()
{
    // Emptied first, so the path of an earlier save cannot be taken for this one when the dialog
    // yields none.
    m_strFeedCompSavePath.Empty();
    CFileDialog dlg(FALSE, "txt", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFeedTableFilterSave);
    // The dialog keeps only this pointer, so the folder text must outlive the call; a string
    // constant does.
    dlg.m_ofn.lpstrInitialDir = kFeedCompFileFolder;
    if (!RunSaveDialog(dlg, m_strFeedCompSavePath))
        return;
    // Writes the edit copy, so table changes not yet applied do go into the file. The management
    // file differs: it is written from the applied settings.
    const int nResult = WriteFeedCompFile(m_strFeedCompSavePath, m_abyFeedCompTableEdit);
    ShowNotice(nResult == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage]);
}

void CShipTab::OnBnClickedEditFeedTable()
{
    // The editor works on the edit copy, which reaches the controller with Apply.
    OpenScreen(kFeedCompenEditOpener, m_abyFeedCompTableEdit);
}

void CShipTab::OnBnClickedLoadManagement()
{
    CFileDialog dlg(TRUE, "mst", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kManagementFilter);
    dlg.m_ofn.lpstrInitialDir = kManagementFileFolder;
    if (dlg.DoModal() != IDOK)
        return;
    m_strMstLoadPath = dlg.GetPathName();
    // A load that fails has stored nothing: the settings and the page's edits stay as they were.
    if (ReadManagementFile(m_strMstLoadPath, Host()) != 0) {
        ShowNotice(g_strLoadFail[g_nLanguage]);
        return;
    }
    // The file's values are already in the applied settings at this point. Saving them makes the
    // load permanent, and reloading the edit copy then drops any edits still open on the page, so
    // a later Apply does not overwrite the loaded values with old ones. Unlike Apply, this handler
    // does not open CShipApplyWaitDlg.
    Host().SaveSettings();
    LoadCurrentValues();
    UpdateControls();
    SetDlgItemText(IDC_LOAD_FILE_PATH, m_strMstLoadPath);
    // The manager settings page has a Load button that also ends up here and a path box with the
    // same id, so both pages show the file last loaded.
    Link().SetPageItemText(LinkPage::ManagerSettingTab, IDC_LOAD_FILE_PATH, m_strMstLoadPath);
    ShowNotice(g_strLoadOk[g_nLanguage]);
}

void CShipTab::OnBnClickedSaveManagement()
{
    if (!ChooseFileToSave(kManagementFileFolder, "mst", nullptr, kManagementFilter, m_strMstSavePath))
        return;
    // Takes its values from the host's applied settings, so edits waiting for Apply are not in the
    // file. Apply first to save what the page shows.
    const int nResult = WriteManagementFile(m_strMstSavePath, Host());
    ShowNotice(nResult == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage]);
}
