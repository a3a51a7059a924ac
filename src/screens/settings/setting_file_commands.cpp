/*
 * Connects the file's entry indexes with the applied settings in the host. EntryTarget is the one
 * mapping used in both directions, so saving and loading cannot disagree about where an entry
 * belongs. Reading a file and storing its values are separate calls, which lets the caller store
 * only after a successful read.
 */
#include "screens/settings/setting_file_commands.h"

#include "screens/host/screen_host.h"
#include "screens/settings/settings_text_file.h"

namespace {

// Where each entry lives, by its index in the file.
int* EntryTarget(CScreenHost& host, int k)
{
    SettingTabValues& s = host.SettingTab();
    // Listed in the order of kSettingFileKeys: index 13 is the wing sensor, and index 15 leaves
    // the user settings for the factory page's maximum drop.
    int* const apTarget[kSettingFileKeyCount] = {
        &s.m_nBeltTestSpeed,           &s.m_nBeltTestDirection,    &s.m_nWinderMode,
        &s.m_nWinderDirection,         &s.m_nUnwinderDirection,    &s.m_nBeltCleaningReleaseTime,
        &s.m_nBeltCleaningAtPowerDown, &s.m_nHeadCleaningInterval, &s.m_nHeadCleaningAtPowerOn,
        &s.m_nHeadCleaningAtPowerDown, &s.m_nWrinkleSensorOnOff,   &s.m_nMediaEndOnOff,
        &s.m_nAbnormalSensorOnOff,     &s.m_nWingSensorOnOff,      &s.m_nEndFeedingON,
        &host.ShipTab().m_nMaxDrop,
    };
    return apTarget[k];
}

} // namespace

SettingFileValues AppliedSettingFileValues(CScreenHost& host)
{
    SettingFileValues values;
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        values.anValue[k] = *EntryTarget(host, k);
    return values;
}

void StoreSettingFileValues(CScreenHost& host, const SettingFileValues& values)
{
    // Out-of-range numbers are clamped rather than refused, so a readable file with an extreme
    // value still loads.
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        if (kSettingFileKeys[k].bLoaded)
            *EntryTarget(host, k) = host.ClampToSetting(kSettingFileKeys[k].pszSetting, values.anValue[k]);
}

int WriteSettingFile(const CString& strPath, const SettingFileValues& values)
{
    return WriteSettingsFile(strPath, [&](FILE* fp) { return WriteSettingEntries(fp, values); });
}

int ReadSettingFile(const CString& strPath, SettingFileValues& values)
{
    return ReadSettingsFile(strPath, [&](FILE* fp) { return ReadSettingEntries(fp, values); });
}
