/*
 * Pairs a fixed table of untranslated captions with a scan of a live window, so that what a page
 * shows can be held against what its row allows. The table is built once, before main, from
 * literals and one label set that two rows share, and is only read afterwards. The scan judges a
 * caption by the script of its letters alone and never consults the table. Both sides yield sets
 * of UTF-8 strings, so order and repeats on the screen don't matter, but spelling, spaces and line
 * breaks do.
 */
#include "page_captions.h"

#include "platform/test_seam.h"
#include "screens/calibration/adjustment_tab.h"
#include "screens/calibration/calib_fac2_tab.h"
#include "screens/calibration/calib_factory_tab.h"
#include "screens/calibration/calibration_tab.h"
#include "screens/calibration/feed_compen_value_view_dlg.h"
#include "screens/jobs/job_history_tab.h"
#include "screens/jobs/job_tab.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/test_print_tab.h"
#include "screens/machine/control_tab.h"
#include "screens/machine/log2_tab.h"
#include "screens/settings/manager_setting_tab.h"
#include "screens/settings/setting_tab.h"
#include "screens/settings/ship_tab.h"
#include "screens/test_pages/equipment_test_tab.h"
#include "screens/test_pages/test_tab.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using Captions = std::set<std::string>;

// Takes the set by value, so the shared labels stay as they are for the next row. Those labels
// must stay defined above the table: objects in one source file are constructed in order of
// definition, and the table copies them while it is being built.
Captions With(Captions captions, std::initializer_list<const char*> more)
{
    captions.insert(more.begin(), more.end());
    return captions;
}

// What the factory and manager settings pages both show.
// clang-format off
const Captions kSettingsPageLabels = {
    "System Reference", "Printer Serial No", "Print Origin", "mm", "Purging Time", "sec", "Heater Off Time", "min",
    "Kind of Ink", "Head Gap Ref.", "Head Belt Ref.", "Belt Length", "Head Vibration", "kHz", "Max Drop", "12pl",
    "Start Weeping", "drop", "Version", "Firmware", "Hardware", "FPGA", "HEAD", "Heater Control", "Waveform",
    "Head Information", "etc", "Cover Open Sensor Enable", "Buzzer Beep Enable", "Collision Sensor", "Language",
    "Firmware\nUpdate", "Compensation not Applied", "Sub Scan", "1200 DPI - I/L", "Load", "Save", "Edit Value",
    "Total Printed Length/Time", "m", "Reset", "Load File", "Test Print",
};
// clang-format on

// clang-format off
const std::vector<PageCaptions> kPageCaptions = {
    {IDD_JOB_TAB, {"dpd :"}, {}},
    {IDD_JOB_HISTORY_TAB, {"dpd :"}, {}},
    {IDD_SETTING_TAB, {"Auto Feeding", "mm/s", "12pl", "Non-US", "CW"}, {}},
    {IDD_ADJUSTMENT_TAB, {"Y", "R", "O", "M", "K", "B", "Gy", "C", "600 DPI", "mm"}, {}},
    {IDD_SHIP_TAB,
     With(kSettingsPageLabels, {"Head Control", "Voltage Adjustment", "Cleaning Gap Check", "Feed", "600 DPI N", "um",
                                "Compensation View", "Print Frequency", "Revert", "Apply"}),
     {"보정 파라미터", "보정 완료 목표 범위 (±)", "보정 반복 최대 횟수", "번", "처음에 목표 값 보다 적게 가는 거리",
      "보정후 적게 움직였을 때 오차에서 적게 가는 거리", "보정후 더 움직였을 때 오차에서 뒤로 더 가는 거리"}},
    {IDD_TEST_PRINT_TAB,
     {"Color Select", "K (Black)", "C (Cyan)", "M (Magenta)", "Y (Yellow)", "R (Red)", "O (Orange)", "B (Blue)",
      "Gy (Gray)", "Drop", "Main Scan", "600 DPI", "Sub Scan", "Direction", "Bidir.", "Print Width", "mm",
      "Print Length", "Right Margin", "Print - Color Bar", "Print - Full Color"},
     {}},
    {IDD_EQUIPMENT_TEST_TAB,
     {"Head\nUp/Down", "Jet Test", "Head Temperature", "Ink Pump", "Cleaning Test", "I/O Status", "SDRAM Test",
      "PCI Data Test", "Manual Feed", "Bidir. Hori. 1 Color 600 DPI Normal", "Bidir. Hori. 1 Color 600 DPI Interleave",
      "Lamp RED", "Lamp ORANGE", "Lamp BLUE", "Lamp GREEN", "Buzzer"},
     {}},
    {IDD_LOG2_TAB, {"Export"}, {}},
    {IDD_MANAGER_SETTING_TAB, With(kSettingsPageLabels, {"HEAD Control", "Total Printed Length", "Total Printed Time"}),
     {}},
    {IDD_CONTROL_TAB, {"[Hz]", "mm", "UV Mode", "Normal"}, {}},
    {IDD_PRINT_TAB, {"Interleave 2", "mm", "[Hz]", "[mm/s]"}, {}},
    {IDD_TEST_TAB, {}, {}},
    // With its user sub-page, whose captions all follow the language.
    {IDD_CALIBRATION_TAB,
     {"Hz", "mm/s", "mm", "drop", "Home Cover", "Feed File Load", "Feed Comp. View", "Speed : 12pl", "600 Normal",
      "600 IL", "900 Normal", "900 IL", "F-Speed", "SET", "Motion Parameter", "Carriage", "Feed", "Acceleration",
      "Deceleration", "ms", "Default"},
     {}},
    {IDD_CALIB_FACTORY_TAB, {"Feed Test", "Feed Apply"}, {}},
    {IDD_CALIB_FAC2_TAB, {"Bidir. Hori.\n600 Normal", "Bidir. Hori.\n600 Interleave"}, {}},
    {IDD_FEED_COMPEN_VALUE_VIEW_DLG, {}, {}},
};
// clang-format on

bool HasScript(const QString& text, QChar::Script script)
{
    // Digits, spaces and punctuation belong to neither Latin nor Hangul, so "100 %" has no script
    // of interest, while "600 DPI" counts as Latin. Empty text gives false.
    return std::ranges::any_of(text, [script](QChar c) { return c.script() == script; });
}

} // namespace

// The pointer leads into the constant table, so it stays valid while the program runs and must not
// be deleted. A row with empty sets, as for IDD_TEST_TAB, is not the same as null: it says that no
// caption may stay untranslated.
const PageCaptions* FindPageCaptions(UINT nTemplate)
{
    const auto it = std::ranges::find(kPageCaptions, nTemplate, &PageCaptions::nTemplate);
    return it == kPageCaptions.end() ? nullptr : &*it;
}

std::set<std::string> CaptionsInTheOtherLanguage(CWnd& wnd, int nLanguage)
{
    std::set<std::string> other;
    for (const CString& strCaption : platform::test::ShownCaptions(wnd)) {
        const QString text = QString::fromUtf8(strCaption.GetString());
        const bool bKorean = HasScript(text, QChar::Script_Hangul);
        // The conditional splits the whole test: language 1 takes the part before the colon, any
        // other value is handled as English. "600 DPI" is collected on the Korean screen only; a
        // caption mixing Hangul and Latin counts as Korean, so it is collected on the English
        // screen only.
        if (nLanguage == 1 ? !bKorean && HasScript(text, QChar::Script_Latin) : bKorean)
            other.insert(strCaption.GetString());
    }
    return other;
}
