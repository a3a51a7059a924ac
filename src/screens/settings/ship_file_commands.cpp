/*
 * Saves and loads the management file and the feed-step table file. For the management file, a
 * list of pointers to the live settings links each entry number to its value, and both directions
 * go through it. Loading works on a separate ManagementFileValues and touches the settings only
 * after the whole file was read, limiting each integer on the way in. The feed-step table passes
 * directly between the file and the caller's array.
 */
#include "screens/settings/ship_file_commands.h"

#include "platform/message_box.h"
#include "screens/head/head_volt_adjust_dlg.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/settings/feed_comp_file.h"
#include "screens/settings/settings_text_file.h"
#include "text/texts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where an integer entry lives and what bounds it: a registry setting, or, for a value that
// is kept in a block, the limits of its editor.
struct ManagementTarget {
    // Points into the live settings of the host and the link, so a write through it changes the
    // applied value at once.
    int* pValue;
    // Empty means that nMin and nMax bound the value; otherwise they are unused and the name goes
    // to ClampToSetting.
    std::string strSetting;
    int nMin = 0;
    int nMax = 0;
};

constexpr const char* kHeaterColours[] = {"Y", "R", "O", "M", "K", "B", "Lk", "C"};
// Differs from kHeaterColours only in "LK" for "Lk". The suffix becomes part of the setting name,
// so merging the two arrays would change a name.
constexpr const char* kVoltAdjustColours[] = {"Y", "R", "O", "M", "K", "B", "LK", "C"};
constexpr const char* kModeNames[kCompensationModes] = {"600N", "600IL", "1200N", "1200IL", "1800N", "1800IL"};
// Must not exceed the length of the two colour arrays, which are indexed up to this count.
constexpr int kFileHeads = 8;
constexpr int kFileUnitVolts = 32;

// Entries 1 to 106 in file order (entry 0, the serial number, is text).
std::vector<ManagementTarget> IntegerTargets(CScreenHost& host)
{
    ShipTabValues& ship = host.ShipTab();
    CalibrationTabValues& calibration = host.CalibrationTab();
    std::vector<ManagementTarget> t = {
        {&ship.m_nPrintOrigin, "Print Origin"},
        {&ship.m_nPurgingTime, "Purging Time"},
        {&ship.m_nHeaterOffTime, "Heater Off Time"},
        {&ship.m_nKindOfInk, "Kind Of Ink"},
        {&ship.m_nHeadGapReference, "Head Gap Reference"},
        {&Link().GetShipTabReplies().m_nHeadGap0Reference, "Head Gap 0 Reference"},
        {&ship.m_nBeltLength, "Belt Length"},
        {&ship.m_nColorVibrationFreq, "Color Vibration Freq"},
        {&ship.m_nMaxDrop, "Max Drop"},
        {&ship.m_nSafetySensor, "Safety Sensor"},
        {&ship.m_nBuzzerBeepEnable, "Buzzer Beep Enable"},
    };
    // Adds one target for each element of an int array, joining prefix and suffix into the setting
    // name: element 6 of the first family is "Heater Control Enable Lk". The array needs at least
    // nCount elements.
    const auto family = [&](int* pFirst, const char* pszPrefix, const char* const* pszSuffixes, int nCount) {
        for (int i = 0; i < nCount; ++i)
            t.push_back({pFirst + i, std::string(pszPrefix) + pszSuffixes[i]});
    };
    family(ship.m_nHeaterControlEnable, "Heater Control Enable ", kHeaterColours, kFileHeads);
    family(ship.m_nHeaterControlTemperature, "Heater Control Temperature ", kHeaterColours, kFileHeads);
    family(ship.m_nHEADControl, "HEAD Control ", kHeaterColours, kFileHeads);
    family(calibration.m_nHeadVoltAdjust, "Head Volt Adjust ", kVoltAdjustColours, kFileHeads);
    // These have no setting name, so the voltage editor's limits apply. They are entries 44 to 75.
    for (int i = 0; i < kFileUnitVolts; ++i)
        t.push_back({&calibration.m_nHeadUnitVolt[i], "", kHeadUnitVoltMin, kHeadUnitVoltMax});
    family(ship.m_nCompensationDiffAreaUm, "Compensation Diff Area um - ", kModeNames, kCompensationModes);
    family(ship.m_nCompensationRetryNumber, "Compensation Retry Number - ", kModeNames, kCompensationModes);
    family(ship.m_nCompensationFirstMinusValue, "Compensation First Minus Value - ", kModeNames, kCompensationModes);
    family(ship.m_nCompensationMoreMoveMinus, "Compensation More Move Minus - ", kModeNames, kCompensationModes);
    family(ship.m_nCompensationLessMoveMinus, "Compensation Less Move Minus - ", kModeNames, kCompensationModes);
    t.push_back({&host.SettingTab().m_nWingSensorOnOff, "Wing Sensor OnOff"});
    return t;
}

} // namespace

ManagementFileValues AppliedManagementValues(CScreenHost& host)
{
    ManagementFileValues values;
    values.strPrinterSerialNo = host.ShipTab().m_strPrinterSerialNo;
    const std::vector<ManagementTarget> targets = IntegerTargets(host);
    // Shifted by one because entry 0 is the serial number: the print origin, target 0, goes to
    // anValue[1].
    for (std::size_t k = 0; k < targets.size(); ++k)
        values.anValue[k + 1] = *targets[k].pValue;
    return values;
}

// Stores only the first nEntries entries, so the settings beyond them keep their values. With 12,
// the serial number and entries 1 to 11 are stored, up to "Buzzer Beep Enable"; with 0, nothing
// is.
void StoreManagementValues(CScreenHost& host, const ManagementFileValues& values, int nEntries)
{
    if (nEntries > kManagementSerialEntry)
        host.ShipTab().m_strPrinterSerialNo = values.strPrinterSerialNo;
    const std::vector<ManagementTarget> targets = IntegerTargets(host);
    for (int k = 1; k < nEntries && k < kManagementEntries; ++k) {
        const ManagementTarget& t = targets[static_cast<std::size_t>(k - 1)];
        // A value out of range is brought to the nearest limit or passed through ClampToSetting;
        // it does not make the load fail.
        const int nValue = values.anValue[k];
        *t.pValue = t.strSetting.empty() ? std::clamp(nValue, t.nMin, t.nMax)
                                         : host.ClampToSetting(t.strSetting.c_str(), nValue);
    }
}

int WriteManagementFile(const CString& strPath, CScreenHost& host)
{
    const ManagementFileValues values = AppliedManagementValues(host);
    return WriteSettingsFile(strPath, [&](FILE* fp) { return WriteManagementEntries(fp, values); });
}

int ReadManagementFile(const CString& strPath, CScreenHost& host)
{
    FILE* fp = OpenSettingsFileForRead(strPath);
    if (!fp)
        return -1;
    // Starts from the applied values, so an entry the reader leaves alone still holds the current
    // setting.
    ManagementFileValues values = AppliedManagementValues(host);
    int nEntries = 0;
    const ManagementFileResult r = ReadManagementEntries(fp, values, nEntries);
    std::fclose(fp);
    // Only a file read whole takes effect: one that fails changes nothing.
    if (r == ManagementFileResult::Ok) {
        StoreManagementValues(host, values, nEntries);
        return 0;
    }
    AfxMessageBox(r == ManagementFileResult::FormatError ? g_strFileFormatErrorLoadFail[g_nLanguage]
                                                         : g_strFileErrorLoadFail[g_nLanguage],
                  MB_OK);
    return -1;
}

// Passes false for bShowFailure, so after a failed write the caller has to tell the operator.
int WriteFeedCompFile(const CString& strPath, const BYTE (&table)[kFeedCompTableBytes])
{
    return WriteSettingsFile(
        strPath, [&](FILE* fp) { return WriteFeedCompEntries(fp, table); }, false);
}

// Opens the file itself because ReadSettingsFile has no message for an index error. The reader
// works directly on the caller's table and no copy is kept here, so this function does not restore
// the old contents when it returns -1.
int ReadFeedCompFile(const CString& strPath, BYTE (&table)[kFeedCompTableBytes])
{
    FILE* fp = OpenSettingsFileForRead(strPath);
    if (!fp)
        return -1;
    const FeedCompFileResult r = ReadFeedCompEntries(fp, table);
    std::fclose(fp);
    switch (r) {
    case FeedCompFileResult::Ok: return 0;
    case FeedCompFileResult::IndexError: AfxMessageBox("Load File : Index Error !", MB_OK); break;
    case FeedCompFileResult::FormatError: AfxMessageBox(g_strFileFormatErrorLoadFail[g_nLanguage], MB_OK); break;
    case FeedCompFileResult::FileError: AfxMessageBox(g_strFileErrorLoadFail[g_nLanguage], MB_OK); break;
    }
    return -1;
}
