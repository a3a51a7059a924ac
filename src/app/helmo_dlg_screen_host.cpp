#include "app/helmo_dlg.h"

#include "app/language_switch.h"
#include "core/log_file.h"
#include "app/settings_table.h"
#include "screens/host/screen_openers.h"

namespace {

// The main dialog's own screens: the firmware dialog is its member, the language switch
// re-captions its pages.
const ScreenOpenerRegistrar kRegisterFirmwareDownloadOpener(kFirmwareDownloadOpener,
                                                            [] { return g_pMainDlg->RunFirmwareDownload(); });
const ScreenOpenerRegistrar kRegisterLanguageOpener(kLanguageOpener, [] {
    RunLanguageSelection(*g_pMainDlg, LanguageOpener::ControlTab);
});
const ScreenOpenerRegistrar kRegisterLanguageWithRestartOpener(kLanguageWithRestartOpener, [] {
    RunLanguageSelection(*g_pMainDlg, LanguageOpener::FactorySettingsTab);
});

} // namespace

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
