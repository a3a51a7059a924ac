#include "screens/settings/setting_file_commands.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

// Where each entry lives, by its index in the file.
int* EntryTarget(CScreenHost& host, int k)
{
    SettingTabValues& s = host.SettingTab();
    int* const apTarget[kSettingFileKeyCount] = {
        &s.m_nBeltTestSpeed,         &s.m_nBeltTestDirection,      &s.m_nWinderMode,
        &s.m_nWinderDirection,       &s.m_nUnwinderDirection,      &s.m_nBeltCleaningReleaseTime,
        &s.m_nBeltCleaningAtPowerDown, &s.m_nHeadCleaningInterval, &s.m_nHeadCleaningAtPowerOn,
        &s.m_nHeadCleaningAtPowerDown, &s.m_nWrinkleSensorOnOff,   &s.m_nMediaEndOnOff,
        &s.m_nAbnormalSensorOnOff,   &s.m_nWingSensorOnOff,        &s.m_nEndFeedingON,
        &host.ShipTab().m_nMaxDrop,
    };
    return apTarget[k];
}

void ShowPathError(const char* const* pszFormat, const CString& strPath)
{
    CString strMessage;
    strMessage.Format(pszFormat[g_nLanguage], strPath.GetString());
    AfxMessageBox(strMessage, MB_OK);
}

bool InSettingFolder(const CString& strPath)
{
    return platform::IsInsideFolder(strPath, kSettingFileFolder);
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
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        if (kSettingFileKeys[k].bLoaded)
            *EntryTarget(host, k) = host.ClampToSetting(kSettingFileKeys[k].pszSetting, values.anValue[k]);
}

int WriteSettingFile(const CString& strPath, const SettingFileValues& values)
{
    bool bOpened = false;
    bool bWritten = false;
    const bool bOk = InSettingFolder(strPath) && platform::WriteFileAtomic(
                                                     strPath,
                                                     [&](FILE* fp) {
                                                         bOpened = true;
                                                         bWritten = WriteSettingEntries(fp, values);
                                                         return bWritten;
                                                     },
                                                     true);
    if (bOk)
        return 0;
    if (!bOpened)
        ShowPathError(g_strFileOpenErrorSaveFail, strPath);
    else
        AfxMessageBox(g_strFileErrorSaveFail[g_nLanguage], MB_OK);
    return -1;
}

int ReadSettingFile(const CString& strPath, SettingFileValues& values)
{
    FILE* fp = InSettingFolder(strPath) ? _tfopen(strPath, "rt") : nullptr;
    if (!fp) {
        ShowPathError(g_strFileOpenErrorLoadFail, strPath);
        return -1;
    }
    const SettingFileResult r = ReadSettingEntries(fp, values);
    std::fclose(fp);
    if (r == SettingFileResult::Ok)
        return 0;
    AfxMessageBox(r == SettingFileResult::FormatError ? g_strFileFormatErrorLoadFail[g_nLanguage]
                                                      : g_strFileErrorLoadFail[g_nLanguage],
                  MB_OK);
    return -1;
}
