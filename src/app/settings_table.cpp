/*
 * Holds the ordered table of registry settings and turns it into the flat list of named values
 * that the rest of the program walks. Each row reaches its storage through a small function taking
 * the main dialog, so the table keeps no dialog pointer of its own. The hooks attached to early
 * rows set the model and its limits, which later rows then resolve at the moment of use; row order
 * is therefore part of the behaviour. ExpandRows spells out the families once, and ClampToSetting
 * searches that list by name to bring an outside value within its row's limits.
 */
#include "app/settings_table.h"

#include "core/editions.h"
#include "app/helmo_dlg.h"
#include "print/engine/nozzle_count_tables.h"
#include "screens/host/program_settings.h"
#include "text/language.h"

#include <algorithm>
#include <cstdio>

namespace {

// A holder of an int: the expression may use the main dialog d and the family entry i.
// clang-format off
#define SETTING_AT(expr) [](CHelmoDlg & d, int i) -> int& { (void)d; (void)i; return expr; }
// The size comes from sizeof(expr), so expr must name the array or object itself; a pointer would
// give the pointer's size. With g_aullInkConsumption[i] it is the size of one counter, not of the
// array.
#define BLOCK_AT(layout, expr) \
    [](CHelmoDlg & d, int i) -> BlockRef { (void)d; (void)i; return BlockRef{layout, &(expr), sizeof(expr)}; }
// clang-format on

constexpr SettingRow Dword(const char* pszName, IntHolder pfn, SettingLimit min, SettingLimit max, int nDefault)
{
    // Designated initialisers must follow the declaration order in SettingRow. Fields left out
    // keep their defaults there, so a plain row is a group of one, has no family and has
    // kSameAsDefault as its built-in value.
    return SettingRow{
        .pszName = pszName, .kind = SettingKind::Dword, .pfnInt = pfn, .min = min, .max = max, .nDefault = nDefault};
}

// A block has neither limits nor a default here; its length comes from the BlockRef that the
// holder returns.
constexpr SettingRow Block(const char* pszName, BlockHolder pfn)
{
    return SettingRow{.pszName = pszName, .kind = SettingKind::Block, .pfnBlock = pfn};
}

constexpr SettingRow Text(const char* pszName, StringHolder pfn, const char* pszDefault)
{
    // pszBuiltIn stays null unless BuiltInText is chained on, which keeps "no separate text"
    // distinct from a text that was given.
    return SettingRow{.pszName = pszName, .kind = SettingKind::String, .pfnString = pfn, .pszDefault = pszDefault};
}

// Families, in the index order of the arrays that hold them.
constexpr const char* kInks[] = {"C", "M", "Y", "K", "R", "O", "B", "LK"};
// A suffix's position is its array index, and this order differs from kInks: "Heater Control
// Temperature M" is entry 3, while "Ink M Consumption" is entry 1. Reordering the list would
// attach stored values to other entries.
constexpr const char* kColours[] = {"Y", "R", "O", "M", "K", "B", "Lk", "C"};
// Differs from kColours only in "LK" against "Lk". ClampToSetting compares names with case, so it
// finds "Head Volt Adjust LK" but not "Head Volt Adjust Lk"; the two lists cannot be merged
// without changing names.
constexpr const char* kVoltAdjustColours[] = {"Y", "R", "O", "M", "K", "B", "LK", "C"};
// Six modes with a group of five rows give 30 values. kFirstMinusDefaults is indexed by the same
// positions, so both lists must change together.
constexpr const char* kCompensationModes[] = {"600N", "600IL", "1200N", "1200IL", "1800N", "1800IL"};
// Twenty suffixes, index 0 for K1L to 19 for W4R. With the group of three voltage rows they give
// 60 values, followed by 20 switches.
constexpr const char* kHeads[] = {"K1L",  "K1R",  "C1L", "C1R", "M1L", "M1R", "Y1L", "Y1R", "LC1L", "LC1R",
                                  "LM1L", "LM1R", "W1L", "W1R", "W2L", "W2R", "W3L", "W3R", "W4L",  "W4R"};
// Position is the index into m_nFeedApplied, so "Feed Value 1200DPI Normal" is entry 2.
constexpr const char* kFeedValueModes[]
    = {"600DPI Normal",  "600DPI Interleave",  "1200DPI Normal", "1200DPI Interleave",
       "1800DPI Normal", "1800DPI Interleave", "2400DPI Normal", "2400DPI Interleave"};

// One default per entry of kCompensationModes: 650 for 600N and 600IL, 350 for the other four. The
// row holds only a pointer, without a length, so a mode added there needs a number here or
// ExpandRows reads past the end.
constexpr int kFirstMinusDefaults[] = {650, 650, 350, 350, 350, 350};

// Whatever is stored, the console is the PX-7362.
void ForceModel(CHelmoDlg&)
{
    // Runs as the hook of "Model Name", ahead of the ApplyModel hook two rows further down.
    g_nModelType = kModelPx7362;
}

// The values read after this point have the model's limits.
void ApplyModel(CHelmoDlg& d)
{
    // Has to come before the first row with a CHelmoDlg member as its limit, "Head Gap Base
    // Position". If the hook moved below that row, the value would be clamped against whatever the
    // limit members held earlier.
    d.SetModelLimits();
    SetNozzleCountTables(false);
}

void TakeCompensationSubScan(CHelmoDlg& d)
{
    // The edit copy and m_nCalibValue have no row of their own, so this hook gives them their
    // state after a load. It must follow the reading of the sub scan value, or the copy would hold
    // the previous one.
    d.m_tabShip.m_nCompensationLinearSubScanEdit = d.m_tabShip.m_nCompensationLinearSubScan;
    d.m_tabShip.m_nCalibValue = 0;
}

// Two arrays share one registry value: the horizontal words come first and the bidirectional ones
// start right after them, at byte offset sizeof m_nHoriApplied. Swapping the regions or resizing
// the first would put stored words into the wrong places. The entry number is ignored because the
// row has no family.
BlockRef CalibrationTable(CHelmoDlg& d, int)
{
    CAdjustmentTab& a = d.m_tabAdjustment;
    return BlockRef{BlockLayout::Int32Words, a.m_nHoriApplied, sizeof a.m_nHoriApplied, a.m_nBidirApplied,
                    sizeof a.m_nBidirApplied};
}

// Names are the stored keys, so respelling one, even "Frequencey" or "Cleanning", leaves the saved
// value behind and the default is read. A "%s" row without Family belongs to the group opened
// above it: "Head Volt VH1A %s" is the second of three. Inserting a row inside a group, or
// removing one, needs the group count changed too. Default and built-in value can differ: "Purging
// Time" takes 1000 when only the value is missing, but 3000 when the key cannot be opened.
const SettingRow kRows[] = {
    // Program-wide values and accounting.
    Dword("Language Select", SETTING_AT(g_nLanguage), 0, 2, 0),
    Dword("Model Name", SETTING_AT(g_nModelType), 0, 0, 0).After(ForceModel),
    Block("Ink %s Consumption", BLOCK_AT(BlockLayout::Uint64, g_aullInkConsumption[i])).Family(kInks),
    Block("Ink Total Consumption", BLOCK_AT(BlockLayout::Uint64, g_ullInkTotalConsumption)).After(ApplyModel),
    Dword("Job History Sort", SETTING_AT(d.m_tabJobHistory.m_nJobHistorySort), 0, 1, 0),
    Block("Total Printed Length", BLOCK_AT(BlockLayout::Uint64, d.m_nTotalPrintedLength)),

    // Print frequencies and motion.
    Dword("Print Frequencey 600DPI Normal", SETTING_AT(d.m_nPrintFrequency600DPINormal), 1000, 30000, 28000),
    Dword("Print Frequencey 600DPI Interleave", SETTING_AT(d.m_nPrintFrequency600DPIInterleave), 1000, 30000, 18000),
    Dword("Print Frequencey 900DPI Normal", SETTING_AT(d.m_nPrintFrequency900DPINormal), 1000, 30000, 28000),
    Dword("Print Frequencey 900DPI Interleave", SETTING_AT(d.m_nPrintFrequency900DPIInterleave), 1000, 30000, 18000),
    Dword("Print Frequencey 18pl 600DPI Normal", SETTING_AT(d.m_nPrintFrequency18pl600DPINormal), 1000, 20000, 20000),
    Dword("Print Frequencey 18pl 600DPI Interleave", SETTING_AT(d.m_nPrintFrequency18pl600DPIInterleave), 1000, 20000,
          18000),
    Dword("Print Frequencey 18pl 900DPI Normal", SETTING_AT(d.m_nPrintFrequency18pl900DPINormal), 1000, 20000, 20000),
    Dword("Print Frequencey 18pl 900DPI Interleave", SETTING_AT(d.m_nPrintFrequency18pl900DPIInterleave), 1000, 20000,
          18000),
    Dword("Feeding Move Speed", SETTING_AT(d.m_nFeedingMoveSpeed), 10, 300, 100),
    Dword("Carr - Accel Time", SETTING_AT(d.m_tabCalibration.m_nCarrAccelTime), 100, 2000, 300),
    Dword("Carr - Decel Time", SETTING_AT(d.m_tabCalibration.m_nCarrDecelTime), 100, 2000, 300),
    Dword("Feed - Accel Time", SETTING_AT(d.m_tabCalibration.m_nFeedAccelTime), 100, 2000, 240),
    Dword("Feed - Decel Time", SETTING_AT(d.m_tabCalibration.m_nFeedDecelTime), 100, 2000, 240),

    // User settings.
    Dword("Belt Test Speed", SETTING_AT(d.m_tabSetting.m_nBeltTestSpeed), 10, 100, 10),
    Dword("Belt Test Direction", SETTING_AT(d.m_tabSetting.m_nBeltTestDirection), 0, 1, 0),
    Dword("Winder Mode", SETTING_AT(d.m_tabSetting.m_nWinderMode), 0, 1, 1),
    Dword("Winder Direction", SETTING_AT(d.m_tabSetting.m_nWinderDirection), 0, 1, 0),
    Dword("Unwinder Direction", SETTING_AT(d.m_tabSetting.m_nUnwinderDirection), 0, 1, 0),
    Dword("Belt Cleanning Release Time", SETTING_AT(d.m_tabSetting.m_nBeltCleaningReleaseTime), 1, 20, 5),
    Dword("Belt Cleanning At Power Down", SETTING_AT(d.m_tabSetting.m_nBeltCleaningAtPowerDown), 0, 1, 0),
    Dword("Head Cleaning Interval", SETTING_AT(d.m_tabSetting.m_nHeadCleaningInterval), 0, 60, 60),
    Dword("Head Cleaning At Power On", SETTING_AT(d.m_tabSetting.m_nHeadCleaningAtPowerOn), 0, 1, 0),
    Dword("Head Cleaning At Power Down", SETTING_AT(d.m_tabSetting.m_nHeadCleaningAtPowerDown), 0, 1, 0),
    Dword("Wrinkle Sensor OnOff", SETTING_AT(d.m_tabSetting.m_nWrinkleSensorOnOff), 0, 1, 1),
    Dword("Media End OnOff", SETTING_AT(d.m_tabSetting.m_nMediaEndOnOff), 0, 1, 1),
    Dword("Abnormal Sensor OnOff", SETTING_AT(d.m_tabSetting.m_nAbnormalSensorOnOff), 0, 1, 1),
    Dword("Wing Sensor OnOff", SETTING_AT(d.m_tabSetting.m_nWingSensorOnOff), 0, 1, 1),
    Dword("Unit System", SETTING_AT(g_nUnitSystem), 0, 1, 0),
    Dword("End Feeding ON", SETTING_AT(d.m_tabSetting.m_nEndFeedingON), 0, 1, 1),

    // Adjustment resolution choices.
    Dword("Horizontal DPI Select", SETTING_AT(d.m_tabAdjustment.m_nHoriDpiSelect), 0, 1, 0),
    Dword("Bidirectional DPI Select", SETTING_AT(d.m_tabAdjustment.m_nBidirDpiSelect), 0, 1, 0),
    Dword("Feed DPI Select", SETTING_AT(d.m_tabAdjustment.m_nFeedDpiSelect), 0, 7, 0),

    // Factory settings.
    Text(
        "Printer Serial No", [](CHelmoDlg& d) -> CString& { return d.m_tabShip.m_strPrinterSerialNo; }, "None")
        .BuiltInText(""),
    Dword("Print Origin", SETTING_AT(d.m_tabShip.m_nPrintOrigin), -2000, 2000, 200),
    Dword("Purging Time", SETTING_AT(d.m_tabShip.m_nPurgingTime), 1000, 5000, 1000).BuiltIn(3000),
    Dword("Heater Off Time", SETTING_AT(d.m_tabShip.m_nHeaterOffTime), 1, 20, 5),
    Dword("Kind Of Ink", SETTING_AT(d.m_tabShip.m_nKindOfInk), 0, 2, 0),
    Dword("Head Gap Reference", SETTING_AT(d.m_tabShip.m_nHeadGapReference), 0, 150, 10),
    Dword("Head Gap 0 Reference", SETTING_AT(d.m_tabShip.m_nHeadGap0Reference), 10, 1000, 300),
    Dword("Head Gap Base Position", SETTING_AT(d.m_tabShip.m_nHeadGapBasePosition), 0, &CHelmoDlg::m_nGapLimit, 900),
    Dword("Max Drop", SETTING_AT(d.m_tabShip.m_nMaxDrop), 0, 1, 0),
    Dword("Belt Length", SETTING_AT(d.m_tabShip.m_nBeltLength), 0, 5000000, 0),
    Dword("Color Vibration Freq", SETTING_AT(d.m_tabShip.m_nColorVibrationFreq), 0, 300, 0),
    Dword("Feed Compensation Not Apply", SETTING_AT(d.m_tabShip.m_nFeedCompensationNotApply), 0, 1, 0),
    Dword("Feed Compensation Sub Scan", SETTING_AT(d.m_tabShip.m_nFeedCompensationSubScan), 0, 7, 3).BuiltIn(6),
    Dword("Safety Sensor", SETTING_AT(d.m_tabShip.m_nSafetySensor), 0, 1, 1),
    Dword("Buzzer Beep Enable", SETTING_AT(d.m_tabShip.m_nBuzzerBeepEnable), 0, 1, 1),
    Dword("Heater Control Enable %s", SETTING_AT(d.m_tabShip.m_nHeaterControlEnable[i]), 0, 1, 1)
        .Family(kColours)
        .BuiltIn(1, kHeadArrayEntries),
    Dword("Heater Control Temperature %s", SETTING_AT(d.m_tabShip.m_nHeaterControlTemperature[i]), 100, 400, 320)
        .Family(kColours)
        .BuiltIn(320, kHeadArrayEntries),
    Dword("HEAD Control %s", SETTING_AT(d.m_tabShip.m_nHEADControl[i]), 0, 1, 1)
        .Family(kColours)
        .BuiltIn(1, kHeadArrayEntries),
    Dword("Start Weeping Number", SETTING_AT(d.m_tabShip.m_nStartWeepingNumber), 1, 10000, 400),
    // Five values per compensation mode, mode after mode.
    Dword("Compensation Diff Area um - %s", SETTING_AT(d.m_tabShip.m_nCompensationDiffAreaUm[i]), 0, 1000, 10)
        .Family(kCompensationModes, 5),
    Dword("Compensation Retry Number - %s", SETTING_AT(d.m_tabShip.m_nCompensationRetryNumber[i]), 1, 100, 10),
    Dword("Compensation First Minus Value - %s", SETTING_AT(d.m_tabShip.m_nCompensationFirstMinusValue[i]), 0, 1000, 0)
        .EntryDefaults(kFirstMinusDefaults),
    Dword("Compensation More Move Minus - %s", SETTING_AT(d.m_tabShip.m_nCompensationMoreMoveMinus[i]), 0, 1000, 10),
    Dword("Compensation Less Move Minus - %s", SETTING_AT(d.m_tabShip.m_nCompensationLessMoveMinus[i]), 0, 1000, 0),
    Dword("Compensation Linear Sub Scan", SETTING_AT(d.m_tabShip.m_nCompensationLinearSubScan), 0, 5, 0)
        .After(TakeCompensationSubScan),

    // Media and print tab.
    Dword("Media Remain Distance", SETTING_AT(d.m_nMediaRemainDistance), 0, 320000000, 320000000),
    Dword("RTL Left Margin", SETTING_AT(d.m_tabPrint.m_nRtlLeftMargin), &CHelmoDlg::m_nLeftMarginMin,
          &CHelmoDlg::m_nLeftMarginMax, 0),
    Dword("RTL Top Margin", SETTING_AT(d.m_tabPrint.m_nRtlTopMargin), &CHelmoDlg::m_nTopMarginMin,
          &CHelmoDlg::m_nTopMarginMax, 0),
    Dword("RTL File Error Check", SETTING_AT(d.m_tabPrint.m_bRtlFileErrorCheck), 0, 1, 0),
    Dword("RTL Interleave", SETTING_AT(d.m_nRtlInterleave), 0, 2, 0),

    // Calibration and control tab.
    Dword("CALIB Drop Size", SETTING_AT(d.m_tabCalibration.m_nCalibDropSize), 3, 3, 3),
    Dword("CALIB C Speed", SETTING_AT(d.m_tabCalibration.m_nCalibCSpeed), 1, 5, 5),
    Dword("CALIB Print Freq", SETTING_AT(d.m_tabCalibration.m_nCalibPrintFreq), 1000, 30000, 10000),
    Dword("CALIB F Speed", SETTING_AT(d.m_tabCalibration.m_nCalibFSpeed), 1, 5, 5),
    Dword("CALIB Feed Speed", SETTING_AT(d.m_tabCalibration.m_nCalibFeedSpeed), 10, 300, 100),
    Dword("CALIB Left Margin", SETTING_AT(d.m_tabAdjustment.m_nRightMarginApplied), 0, 17000, 0),
    Dword("CALIB Top Margin", SETTING_AT(d.m_tabCalibration.m_nCalibTopMargin), &CHelmoDlg::m_nTopMarginMin,
          &CHelmoDlg::m_nTopMarginMax, 0),
    Dword("Ionizer Enable", SETTING_AT(d.m_tabControl.m_nIonizerEnable), 0, 1, 1),
    Dword("Cleaning Mode", SETTING_AT(d.m_tabControl.m_nCleaningMode), 0, 2, 0),
    Dword("Head Temperature Limit", SETTING_AT(d.m_tabCalibration.m_nHeadTempLimit), 0, 500, 0),
    Dword("Media Back Reference", SETTING_AT(d.m_tabCalibration.m_nMediaBackReference), -1000, 1000, 0),
    Dword("Head Gap Set", SETTING_AT(d.m_tabCalibration.m_nHeadGapSet), 10, 90, 90),
    Dword("Media Thickness", SETTING_AT(d.m_tabCalibration.m_nMediaThickness), 1, 10, 1),
    Dword("Head Gap Media Thickness", SETTING_AT(d.m_tabCalibration.m_nHeadGapMediaThickness), 0, 150, 0),
    Dword("Color Weeping Interval", SETTING_AT(d.m_tabCalibration.m_nColorWeepingInterval), 0, 500, 500),
    Dword("Color Weeping Volume", SETTING_AT(d.m_tabCalibration.m_nColorWeepingVolume), 1, 20000, 20000),
    Dword("Feed Off Request", SETTING_AT(d.m_tabCalibration.m_nFeedOffRequest), 0, 1, 0),

    // Head voltages: three per head, head after head, then the on/off switches.
    Dword("Head Volt VH2 %s", SETTING_AT(d.m_tabCalibration.m_anHeadVolt[i][0]), 90, 190, 190).Family(kHeads, 3),
    Dword("Head Volt VH1A %s", SETTING_AT(d.m_tabCalibration.m_anHeadVolt[i][1]), 50, 100, 100),
    Dword("Head Volt VH1B %s", SETTING_AT(d.m_tabCalibration.m_anHeadVolt[i][2]), 50, 100, 100),
    Dword("Head Volt On Off %s", SETTING_AT(d.m_tabCalibration.m_abHeadVoltOnOff[i]), 0, 1, 1).Family(kHeads),

    // Adjustment values and tables.
    Dword("Feed Value %s", SETTING_AT(d.m_tabAdjustment.m_nFeedApplied[i]), -1000, 1000, 0).Family(kFeedValueModes),
    Block("Calibration Table Value", CalibrationTable),
    Block("Feed Compensation Table Value", BLOCK_AT(BlockLayout::Bytes, g_abyFeedCompTable)),
    Dword("Head Volt Adjust %s", SETTING_AT(d.m_tabCalibration.m_nHeadVoltAdjust[i]), -127, 127, 0)
        .Family(kVoltAdjustColours)
        .BuiltIn(0, kHeadArrayEntries),
    Block("Head Unit Volt", BLOCK_AT(BlockLayout::Int32Words, d.m_tabCalibration.m_nHeadUnitVolt)),
};

#undef SETTING_AT
#undef BLOCK_AT

// The row's name serves as the format string, so it may hold one "%s" and no other conversion.
// "Ink %s Consumption" with "LK" becomes "Ink LK Consumption".
std::string Expand(const char* pszName, const char* pszSuffix)
{
    char szName[128];
    // snprintf ends the text within the buffer and would cut a name at 127 characters. A cut name
    // could collide with another, so names must stay below that; "Compensation First Minus Value -
    // 1800IL" takes 39.
    std::snprintf(szName, sizeof szName, pszName, pszSuffix);
    return szName;
}

// Walks the table group by group. A single row gives one descriptor; a family gives suffixes times
// group rows, with all rows of one suffix together: "Head Volt VH2 K1L", "Head Volt VH1A K1L",
// "Head Volt VH1B K1L", then the same three for K1R.
std::vector<SettingDescriptor> ExpandRows()
{
    std::vector<SettingDescriptor> out;
    const std::span<const SettingRow> rows(kRows);
    for (std::size_t r = 0; r < rows.size();) {
        const SettingRow& first = rows[r];
        // A family's nGroupRows must be at least 1, since r advances by it and 0 would never leave
        // the loop. The group must also end within the table, because the span does not check
        // rows[r + g].
        const std::size_t nGroup = first.family.empty() ? 1 : static_cast<std::size_t>(first.nGroupRows);
        if (first.family.empty()) {
            // The name is taken as it stands, without Expand, so a "%s" in a row outside any
            // family would remain in it.
            out.push_back({first.pszName, &first, 0, first.nDefault});
        } else {
            // Suffix outside, row inside: this nesting fixes the order of reading and writing.
            // Exchanging the loops would list one setting for all suffixes before the next
            // setting.
            for (std::size_t e = 0; e < first.family.size(); ++e)
                for (std::size_t g = 0; g < nGroup; ++g) {
                    // The descriptor keeps the address of this row, which stays valid because
                    // kRows has static storage.
                    const SettingRow& row = rows[r + g];
                    const int nEntry = static_cast<int>(e);
                    // For "Compensation First Minus Value - 1200N" e is 2, so the default is 350
                    // and the row's own 0 is not used.
                    const int nDefault = row.pnEntryDefaults ? row.pnEntryDefaults[e] : row.nDefault;
                    // The suffix comes from the first row's family, as the later rows of a group
                    // carry none.
                    out.push_back({Expand(row.pszName, first.family[e]), &row, nEntry, nDefault});
                }
        }
        // Steps over the whole group, five rows at once for the compensation settings, so its
        // later rows are not taken for single values.
        r += nGroup;
    }
    return out;
}

} // namespace

int SettingLimit::Resolve(const CHelmoDlg& dlg) const
{
    // The dialog member is read at each call, not stored, so a limit changed by SetModelLimits
    // takes effect at the next use.
    return pModel ? dlg.*pModel : nValue;
}

std::span<const SettingRow> SettingRows()
{
    // The rows as written, with families still folded and "%s" still in the names; callers needing
    // real value names use SettingDescriptors.
    return kRows;
}

const std::vector<SettingDescriptor>& SettingDescriptors()
{
    // Built at the first call and kept until the program ends, so references to the list and its
    // elements stay valid. Initialisation of a local static runs once even if several threads
    // arrive together.
    static const std::vector<SettingDescriptor> descriptors = ExpandRows();
    return descriptors;
}

// pszName must be the full expanded name, such as "Head Volt VH2 K1L", and not null, since it is
// compared as a C string.
bool ClampToSetting(const CHelmoDlg& dlg, const char* pszName, int& nValue)
{
    for (const SettingDescriptor& d : SettingDescriptors()) {
        // Blocks and strings are passed over because they have no limits; asking for one by name
        // ends in false.
        if (d.pRow->kind != SettingKind::Dword || d.strName != pszName)
            continue;
        // std::clamp needs a minimum no greater than the maximum, which for model limits means
        // that SetModelLimits has run first. "Feeding Move Speed" allows 10 to 300, so 500 becomes
        // 300 and 5 becomes 10. True means the setting was found, not that the value changed.
        nValue = std::clamp(nValue, d.pRow->min.Resolve(dlg), d.pRow->max.Resolve(dlg));
        return true;
    }
    return false;
}
