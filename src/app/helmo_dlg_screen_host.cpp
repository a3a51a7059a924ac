#include "app/helmo_dlg.h"

#include "app/language_switch.h"
#include "core/log_file.h"
#include "app/settings_table.h"

void CHelmoDlg::WriteLog(const CString& strLine)
{
    // The line is text, never a format.
    g_logFile.Write("%s", strLine.GetString());
}

int CHelmoDlg::ClampToSetting(const char* pszSetting, int nValue)
{
    ::ClampToSetting(*this, pszSetting, nValue);
    return nValue;
}

BOOL CHelmoDlg::RunFirmwareDownload()
{
    m_bFirmwareDownloadEnded = 0;
    m_dlgFirmware.DoModal();
    return m_bFirmwareDownloadEnded == 1;
}

void CHelmoDlg::RunLanguageSelection()
{
    ::RunLanguageSelection(*this, LanguageOpener::FactorySettingsTab);
}
