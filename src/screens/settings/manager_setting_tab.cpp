/*
 * Lays out and fills a page that mirrors the factory page's values and hands its own four working
 * buttons over to that page. The host gives access to the factory page; UpdateControls makes it
 * reload its edit copy, then turns that copy into captions and check marks for the controls here.
 * No setting is stored in this class, so what it shows is as fresh as the last UpdateControls,
 * which runs on tab activation, on a language change and after a file load.
 */
#include "screens/settings/manager_setting_tab.h"

#include "platform/button.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"
#include "screens/settings/ship_tab_edits.h"
#include "text/texts.h"

#include <iterator>

namespace {

// These four buttons stay enabled; their IDs must therefore stay out of the list below, which
// OnInitDialog disables.
constexpr UINT IDC_LANGUAGE = 1003;
constexpr UINT IDC_FIRMWARE_UPDATE = 1138;
constexpr UINT IDC_LOAD = 1697;
constexpr UINT IDC_SAVE = 1698;

// Everything but the four shared buttons is shown only.
constexpr UINT kShownOnly[] = {1193, 1688, 1689, 1690, 1196, 1691, 1199, 1692, 1215, 1016, 1693, 1015,
                               1694, 1695, 1696, 1011, 1701, 1020, 1702, 1718, 1789, 1012, 1703, 1648};

// Vertical step between the rows of the left column, in the same units as the control positions.
constexpr short kRow = 17;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// One row of the left column: label, value button and optional unit. A unit that has to be
// rewritten at run time needs an ID of its own, because controls sharing IDC_STATIC cannot be
// addressed one by one.
struct ShownValue {
    const char* pszLabel;
    UINT nID;
    const char* pszUnit; // a unit label of its own, or none
    UINT nUnitID;
};

// The labels keep the template's English texts in every language.
// clang-format off
const ShownValue kLeftColumn[] = {
    {"Print Origin", 1193, "mm", 1831},      {"Purging Time", 1688, "sec", IDC_STATIC},
    {"Heater Off Time", 1689, "min", IDC_STATIC}, {"Kind of Ink", 1690, nullptr, 0},
    {"Head Gap Ref.", 1196, "mm", 1836},     {"Head Belt Ref.", 1691, "mm", 1838},
    {"Belt Length", 1199, "mm", 1832},       {"Head Vibration", 1692, "kHz", IDC_STATIC},
    {"Max Drop", 1702, nullptr, 0},          {"Start Weeping", 1703, "drop", IDC_STATIC},
    {"Sub Scan", 1015, nullptr, 0},          {"Collision Sensor", 1648, nullptr, 0},
};
// clang-format on

std::vector<DialogControl> ManagerSettingTabControls()
{
    // Builds the page group by group from fixed positions. The value controls are disabled buttons
    // or read-only boxes with empty text, to be filled later by ID, so an ID used here has to
    // agree with the one in the captions from ShipTabCaptions.
    std::vector<DialogControl> c;
    c.push_back(GROUPBOX("System Reference", IDC_STATIC, 6, 4, 180, 250).Kept());
    c.push_back(LTEXT("Printer Serial No", IDC_STATIC, 12, 19, 70, 9).Kept());
    c.push_back(EDITTEXT(1687, 86, 16, 94, 14, ES_READONLY | ES_AUTOHSCROLL).Dynamic());
    for (int k = 0; k < static_cast<int>(std::size(kLeftColumn)); ++k) {
        const ShownValue& v = kLeftColumn[k];
        // Row k starts at 33 + 17 * k: "Kind of Ink" (k = 3) sits at 84, and the last row (k = 11)
        // at 220, inside the group that ends at 254.
        const auto y = static_cast<short>(33 + kRow * k);
        c.push_back(LTEXT(v.pszLabel, IDC_STATIC, 12, static_cast<short>(y + 3), 70, 9).Kept());
        c.push_back(PUSHBUTTON("", v.nID, 86, y, 64, 14).Dynamic());
        // Rows such as "Max Drop" have a null unit and get no unit label.
        if (v.pszUnit) {
            DialogControl unit = LTEXT(v.pszUnit, v.nUnitID, 154, static_cast<short>(y + 3), 28, 9);
            // A unit with its own ID is marked dynamic, like the values, while one under
            // IDC_STATIC keeps its template text.
            c.push_back(v.nUnitID == IDC_STATIC ? unit.Kept() : unit.Dynamic());
        }
    }
    c.push_back(GROUPBOX("etc", IDC_STATIC, 192, 4, 170, 86).Kept());
    c.push_back(CONTROL("Compensation not Applied", 1693, ControlClass::Button, kCheckBox, 198, 16, 158, 12).Kept());
    c.push_back(CONTROL("Cover Open Sensor Enable", 1701, ControlClass::Button, kCheckBox, 198, 32, 158, 12).Kept());
    c.push_back(CONTROL("Buzzer Beep Enable", 1020, ControlClass::Button, kCheckBox, 198, 48, 158, 12).Kept());
    c.push_back(GROUPBOX("HEAD", IDC_STATIC, 192, 96, 170, 158).Kept());
    const char* const pszTools[] = {"Heater Control", "HEAD Control", "Waveform", "Head Information",
                                    "Edit Value",     "Test Print",   "Load",     "Save"};
    const UINT nTools[] = {1011, 1789, 1718, 1012, 1016, 1694, 1695, 1696};
    // Two columns filled row by row: "Test Print" (k = 5) goes to x = 198 + 80 = 278 and y = 108 +
    // 22 * 2 = 152. The two arrays above are paired by index and must keep the same order.
    for (int k = 0; k < 8; ++k)
        c.push_back(PUSHBUTTON(pszTools[k], nTools[k], static_cast<short>(198 + 80 * (k % 2)),
                               static_cast<short>(108 + 22 * (k / 2)), 76, 18)
                        .Kept());
    c.push_back(GROUPBOX("Version", IDC_STATIC, 368, 4, 182, 68).Kept());
    const char* const pszVersions[] = {"Firmware", "Hardware", "FPGA"};
    for (int k = 0; k < 3; ++k) {
        const auto y = static_cast<short>(16 + 18 * k);
        c.push_back(LTEXT(pszVersions[k], IDC_STATIC, 374, static_cast<short>(y + 3), 44, 9).Kept());
        // The three version boxes take consecutive IDs, 1218 to 1220, in the order of pszVersions.
        c.push_back(EDITTEXT(static_cast<UINT>(1218 + k), 420, y, 124, 14, ES_READONLY | ES_AUTOHSCROLL).Dynamic());
    }
    c.push_back(GROUPBOX("Total Printed Length/Time", IDC_STATIC, 368, 78, 182, 74).Kept());
    c.push_back(LTEXT("Total Printed Length", IDC_STATIC, 374, 93, 80, 9).Kept());
    c.push_back(EDITTEXT(1616, 456, 90, 64, 14, ES_READONLY | ES_RIGHT).Dynamic());
    c.push_back(LTEXT("m", 1833, 524, 93, 20, 9).Dynamic());
    c.push_back(LTEXT("Total Printed Time", IDC_STATIC, 374, 111, 80, 9).Kept());
    c.push_back(EDITTEXT(1617, 456, 108, 88, 14, ES_READONLY | ES_RIGHT).Dynamic());
    c.push_back(PUSHBUTTON("Reset", 1215, 374, 128, 60, 18).Kept());
    c.push_back(GROUPBOX("Language", IDC_STATIC, 368, 158, 182, 56).Kept());
    c.push_back(PUSHBUTTON("", IDC_LANGUAGE, 374, 170, 60, 38, BS_BITMAP).Kept());
    c.push_back(PUSHBUTTON("Firmware\nUpdate", IDC_FIRMWARE_UPDATE, 440, 170, 104, 38, BS_MULTILINE).Kept());
    c.push_back(LTEXT("Load File", IDC_STATIC, 6, 262, 60, 9).Kept());
    c.push_back(EDITTEXT(1650, 6, 274, 356, 14, ES_READONLY | ES_AUTOHSCROLL).Dynamic());
    c.push_back(PUSHBUTTON("Load", IDC_LOAD, 368, 262, 88, 26).Kept());
    c.push_back(PUSHBUTTON("Save", IDC_SAVE, 462, 262, 88, 26).Kept());
    return c;
}

const PageTemplateRegistrar kRegisterManagerSettingTab({
    .id = IDD_MANAGER_SETTING_TAB,
    .controls = ManagerSettingTabControls(),
});

} // namespace

CManagerSettingTab::CManagerSettingTab(CWnd* pParent) : CScreenPage(IDD_MANAGER_SETTING_TAB, pParent)
{
}

const MessageMap* CManagerSettingTab::GetMessageMap() const
{
    // Extends the base page's map rather than replacing it, so the base handlers stay in force.
    // The static is built on the first call and shared by later ones.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CManagerSettingTab::OnBnClickedFirmwareUpdate>(IDC_FIRMWARE_UPDATE),
        ON_BN_CLICKED<&CManagerSettingTab::OnBnClickedLanguage>(IDC_LANGUAGE),
        ON_BN_CLICKED<&CManagerSettingTab::OnBnClickedLoad>(IDC_LOAD),
        ON_BN_CLICKED<&CManagerSettingTab::OnBnClickedSave>(IDC_SAVE),
    });
    return &map;
}

BOOL CManagerSettingTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // The lookup result is used directly, so each ID in kShownOnly must have a control in the
    // template.
    for (const UINT nID : kShownOnly)
        GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
    if (auto* pLanguage = static_cast<CButton*>(GetDlgItem(IDC_LANGUAGE)))
        pLanguage->SetBitmap(Host().StatusImage(kLanguageFace));
    SetDlgItemText(1650, "");
    return TRUE;
}

void CManagerSettingTab::OnTabActivated()
{
    UpdateControls();
}

void CManagerSettingTab::OnLanguageChanged()
{
    UpdateControls();
}

void CManagerSettingTab::UpdateControls()
{
    CShipPage& ship = Host().ShipPage();
    // Reloading comes first because the captions and checks below are made from the factory page's
    // edit copy, which might otherwise hold changes that were never applied. Those changes are
    // replaced by the reload.
    ship.LoadCurrentValues();
    // The caption list is made for the factory page and may name controls that are absent here;
    // the lookup skips them.
    for (const ControlCaption& c : ShipTabCaptions(ship.Edits(), Host().ShipTab(), g_nUnitSystem))
        if (GetDlgItem(static_cast<int>(c.nID)))
            SetDlgItemText(static_cast<int>(c.nID), c.strText);
    for (const ControlCheck& c : ShipTabChecks(ship.Edits()))
        CheckDlgButton(static_cast<int>(c.nID), c.bChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CManagerSettingTab::OnBnClickedFirmwareUpdate()
{
    Host().ShipPage().OnBnClickedFirmwareUpdate();
}

void CManagerSettingTab::OnBnClickedLanguage()
{
    Host().ShipPage().OnBnClickedLanguage();
}

void CManagerSettingTab::OnBnClickedLoad()
{
    // The factory page does the loading and knows nothing of this page's controls, so they are
    // refreshed afterwards, whatever the outcome.
    Host().ShipPage().OnBnClickedLoadManagement();
    UpdateControls();
}

void CManagerSettingTab::OnBnClickedSave()
{
    Host().ShipPage().OnBnClickedSaveManagement();
}
