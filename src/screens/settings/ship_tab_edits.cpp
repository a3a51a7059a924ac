/*
 * Moves the factory settings between the values in use and the copies a page edits, and turns
 * those copies into control texts and check states. Loading and storing walk the same
 * member-pointer tables in opposite directions, so one table row serves both. Two edit copies live
 * in ShipTabValues beside their applied values, which is why the caption builder takes both
 * structures. Loading has to come before showing or storing, since a store overwrites the applied
 * values with whatever the copies hold.
 */
#include "screens/settings/ship_tab_edits.h"

#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "text/texts.h"
#include "units/unit_conversion.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using E = ShipTabEdits;
using S = ShipTabValues;
using M = MainDialogSettings;

struct EditPair {
    int E::*pEdit;
    int S::*pApplied;
};

// A setting added here is loaded and stored without further code, but its text or check box still
// has to be added to ShipTabCaptions or ShipTabChecks. A row that paired the wrong members would
// still compile, because each member here is an int.
const EditPair kEditPairs[] = {
    {&E::m_nPrintOriginEdit, &S::m_nPrintOrigin},
    {&E::m_nPurgingTimeEdit, &S::m_nPurgingTime},
    {&E::m_nHeaterOffTimeEdit, &S::m_nHeaterOffTime},
    {&E::m_nKindOfInkEdit, &S::m_nKindOfInk},
    {&E::m_nHeadGapReferenceEdit, &S::m_nHeadGapReference},
    {&E::m_nBeltLengthEdit, &S::m_nBeltLength},
    {&E::m_nColorVibrationFreqEdit, &S::m_nColorVibrationFreq},
    {&E::m_nStartWeepingNumberEdit, &S::m_nStartWeepingNumber},
    {&E::m_nFeedCompensationNotApplyEdit, &S::m_nFeedCompensationNotApply},
    {&E::m_nFeedCompensationSubScanEdit, &S::m_nFeedCompensationSubScan},
    {&E::m_nSafetySensorEdit, &S::m_nSafetySensor},
    {&E::m_nBuzzerBeepEnableEdit, &S::m_nBuzzerBeepEnable},
};

// The length N is part of both pointer types, so a row whose two arrays differ in length does not
// compile. The copies below rely on that, as they check only the end of the source.
template <std::size_t N>
struct ArrayPair {
    int (E::*pEdit)[N];
    int (S::*pApplied)[N];
};

const ArrayPair<kCompensationEntries> kCompensationPairs[] = {
    {&E::m_nCompensationDiffAreaUmEdit, &S::m_nCompensationDiffAreaUm},
    {&E::m_nCompensationRetryNumberEdit, &S::m_nCompensationRetryNumber},
    {&E::m_nCompensationFirstMinusValueEdit, &S::m_nCompensationFirstMinusValue},
    {&E::m_nCompensationMoreMoveMinusEdit, &S::m_nCompensationMoreMoveMinus},
    {&E::m_nCompensationLessMoveMinusEdit, &S::m_nCompensationLessMoveMinus},
};

const ArrayPair<kHeadArrayEntries> kHeadArrayPairs[] = {
    {&E::m_nHeaterControlEnableEdit, &S::m_nHeaterControlEnable},
    {&E::m_nHeaterControlTemperatureEdit, &S::m_nHeaterControlTemperature},
    {&E::m_nHEADControlEdit, &S::m_nHEADControl},
};

// The main dialog's print frequencies in the order of the frequency dialog.
int M::*const kPrintFrequencyMembers[kPrintFrequencies] = {
    &M::m_nPrintFrequency600DPINormal,     &M::m_nPrintFrequency600DPIInterleave,
    &M::m_nPrintFrequency900DPINormal,     &M::m_nPrintFrequency900DPIInterleave,
    &M::m_nPrintFrequency18pl600DPINormal, &M::m_nPrintFrequency18pl600DPIInterleave,
    &M::m_nPrintFrequency18pl900DPINormal, &M::m_nPrintFrequency18pl900DPIInterleave,
};

// The setting's value is the index, so the order is fixed: 3 shows "1200 DPI - I/L".
constexpr const char* kFeedSubScanNames[] = {"600 DPI",  "600 DPI - I/L",  "1200 DPI", "1200 DPI - I/L",
                                             "1800 DPI", "1800 DPI - I/L", "2400 DPI", "2400 DPI - I/L"};
// Needs a name for each of the kCompensationModes entries: with too few, the rest would be null
// pointers and AddChoice would pass them on.
constexpr const char* kCompensationModeNames[kCompensationModes]
    = {"600 DPI N", "600 DPI I/L", "1200 DPI N", "1200 DPI I/L", "1800 DPI N", "1800 DPI I/L"};

template <class... Args>
CString Text(const char* pszFormat, Args... args)
{
    CString str;
    str.Format(pszFormat, args...);
    return str;
}

// A tenth-of-a-millimetre length: "%.1f" mm, or inches with nInchDecimals.
CString Tenths(int nValue, int nUnitSystem, const char* pszInchFormat)
{
    // For 254 this gives "25.4" in millimetres, and "1.00" in inches with "%.2lf". Dividing by
    // 10.0 rather than 10 keeps the tenth.
    return nUnitSystem == 1 ? Text(pszInchFormat, MillimeterToInch(nValue / 10.0)) : Text("%.1f", nValue / 10.0);
}

// N comes from the name table itself, so the range test follows the table's length. With the eight
// feed names, 7 gives the last one, while -1 and 8 add no caption.
template <std::size_t N>
void AddChoice(std::vector<ControlCaption>& c, UINT nID, int nValue, const char* const (&pszNames)[N])
{
    if (nValue >= 0 && nValue < static_cast<int>(N))
        c.push_back({nID, pszNames[nValue]});
}

} // namespace

void LoadShipEditValues(ShipTabEdits& edits, CScreenHost& host)
{
    const ShipTabValues& ship = host.ShipTab();
    edits.m_strPrinterSerialNoEdit = ship.m_strPrinterSerialNo;
    for (const EditPair& p : kEditPairs)
        edits.*p.pEdit = ship.*p.pApplied;
    // This value is kept with the link's replies, not with the ship tab, so the pair table cannot
    // cover it.
    edits.m_nHeadGap0ReferenceEdit = Link().GetShipTabReplies().m_nHeadGap0Reference;
    // These two edit copies are members of ShipTabValues itself, so they are written through host;
    // ship is only a const view.
    host.ShipTab().m_nMaxDropEdit = ship.m_nMaxDrop;
    host.ShipTab().m_nCompensationLinearSubScanEdit = ship.m_nCompensationLinearSubScan;
    // Load sizes the copy by the edit table and store by the global one, so both tables must keep
    // the same size in bytes.
    std::memcpy(edits.m_abyFeedCompTableEdit, g_abyFeedCompTable, sizeof edits.m_abyFeedCompTableEdit);
    for (const auto& p : kHeadArrayPairs)
        std::ranges::copy(ship.*p.pApplied, std::begin(edits.*p.pEdit));
    for (const auto& p : kCompensationPairs)
        std::ranges::copy(ship.*p.pApplied, std::begin(edits.*p.pEdit));
    // Both calibration arrays are copied whole in each direction, so the edit and applied arrays
    // must have equal lengths; unlike in the pair tables, no type ties them together.
    std::ranges::copy(host.CalibrationTab().m_nHeadVoltAdjust, std::begin(edits.m_nHeadVoltAdjustEdit));
    std::ranges::copy(host.CalibrationTab().m_nHeadUnitVolt, std::begin(edits.m_HeadUnitVoltEdit));
    for (int k = 0; k < kPrintFrequencies; ++k)
        edits.m_nPrintFrequencyEdit[k] = host.MainSettings().*kPrintFrequencyMembers[k];
    edits.m_nWingSensorOnOffEdit = host.SettingTab().m_nWingSensorOnOff;
}

void StoreShipEditValues(const ShipTabEdits& edits, const CString& strSerialNo, CScreenHost& host)
{
    ShipTabValues& ship = host.ShipTab();
    // The serial number comes from the argument, so edits.m_strPrinterSerialNoEdit may still hold
    // an older text; the edit copy is const here and is not updated.
    ship.m_strPrinterSerialNo = strSerialNo;
    for (const EditPair& p : kEditPairs)
        ship.*p.pApplied = edits.*p.pEdit;
    Link().GetShipTabReplies().m_nHeadGap0Reference = edits.m_nHeadGap0ReferenceEdit;
    ship.m_nMaxDrop = ship.m_nMaxDropEdit;
    ship.m_nCompensationLinearSubScan = ship.m_nCompensationLinearSubScanEdit;
    std::memcpy(g_abyFeedCompTable, edits.m_abyFeedCompTableEdit, sizeof g_abyFeedCompTable);
    for (const auto& p : kHeadArrayPairs)
        std::ranges::copy(edits.*p.pEdit, std::begin(ship.*p.pApplied));
    for (const auto& p : kCompensationPairs)
        std::ranges::copy(edits.*p.pEdit, std::begin(ship.*p.pApplied));
    std::ranges::copy(edits.m_nHeadVoltAdjustEdit, std::begin(host.CalibrationTab().m_nHeadVoltAdjust));
    std::ranges::copy(edits.m_HeadUnitVoltEdit, std::begin(host.CalibrationTab().m_nHeadUnitVolt));
    for (int k = 0; k < kPrintFrequencies; ++k)
        host.MainSettings().*kPrintFrequencyMembers[k] = edits.m_nPrintFrequencyEdit[k];
    host.SettingTab().m_nWingSensorOnOff = edits.m_nWingSensorOnOffEdit;
}

std::vector<ControlCaption> ShipTabCaptions(const ShipTabEdits& e, const ShipTabValues& ship, int nUnitSystem)
{
    const bool bInch = nUnitSystem == 1;
    const CMachineStatus& machine = Machine();
    const ULONGLONG ullPrinted = Host().MainSettings().m_nTotalPrintedLength;
    // The purging time is divided as an integer, so 2500 shows as "2".
    std::vector<ControlCaption> c = {
        {1687, e.m_strPrinterSerialNoEdit},
        {1193, Tenths(e.m_nPrintOriginEdit, nUnitSystem, "%.2lf")},
        {1688, Text("%d", e.m_nPurgingTimeEdit / 1000)},
        {1689, Text("%d", e.m_nHeaterOffTimeEdit)},
    };
    if (const CString strInk = KindOfInkName(e.m_nKindOfInkEdit); !strInk.IsEmpty())
        c.push_back({1690, strInk});
    c.push_back({1196, Tenths(e.m_nHeadGapReferenceEdit, nUnitSystem, "%.3lf")});
    c.push_back({1691, Tenths(e.m_nHeadGap0ReferenceEdit, nUnitSystem, "%.3lf")});
    c.push_back({1702, ship.m_nMaxDropEdit == 0 ? "12pl" : "18pl"});
    // A value of 1234567 shows as "1234.567" in millimetres or "48.60500" in inches.
    c.push_back({1199, bInch ? Text("%.5lf", MillimeterToInch(e.m_nBeltLengthEdit / 1000.0))
                             : Text("%.3f", e.m_nBeltLengthEdit / 1000.0)});
    c.push_back({1692, Text("%.1f", e.m_nColorVibrationFreqEdit / 10.0)});
    c.push_back({1218, machine.m_strFirmwareVersion});
    c.push_back({1219, machine.m_strHardwareVersion});
    c.push_back({1220, machine.m_strFpgaVersion});
    // The metre form uses integer division and the yard form does not: 12345 gives "12" m or
    // "13.50" yd.
    c.push_back({1616, bInch ? Text("%.2lf", MeterToYard(static_cast<double>(ullPrinted) / 1000.0))
                             : Text("%llu", ullPrinted / 1000)});
    AddChoice(c, 1015, e.m_nFeedCompensationSubScanEdit, kFeedSubScanNames);
    c.push_back({1703, Text("%d", e.m_nStartWeepingNumberEdit)});
    for (const UINT nID : {1831u, 1832u, 1836u, 1838u})
        c.push_back({nID, bInch ? "Inch" : "mm"});
    c.push_back({1833, bInch ? "yd" : "m"});
    const int nMode = ship.m_nCompensationLinearSubScanEdit;
    // nMode indexes the five arrays directly, so it must lie inside them; otherwise their captions
    // are left out. AddChoice then tests the mode name against its own table.
    if (nMode >= 0 && nMode < kCompensationEntries) {
        c.push_back({1704, Text("%d", e.m_nCompensationDiffAreaUmEdit[nMode])});
        c.push_back({1705, Text("%d", e.m_nCompensationRetryNumberEdit[nMode])});
        c.push_back({1706, Text("%d", e.m_nCompensationFirstMinusValueEdit[nMode])});
        c.push_back({1707, Text("%d", e.m_nCompensationMoreMoveMinusEdit[nMode])});
        c.push_back({1708, Text("%d", e.m_nCompensationLessMoveMinusEdit[nMode])});
    }
    AddChoice(c, 1709, nMode, kCompensationModeNames);
    c.push_back({1648, e.m_nWingSensorOnOffEdit == 0 ? g_strOff[g_nLanguage] : g_strOn[g_nLanguage]});
    return c;
}

std::vector<ControlCheck> ShipTabChecks(const ShipTabEdits& e)
{
    return {
        {1693, e.m_nFeedCompensationNotApplyEdit != 0},
        {1701, e.m_nSafetySensorEdit != 0},
        {1020, e.m_nBuzzerBeepEnableEdit != 0},
    };
}
