#include "app/helmo_dlg.h"

#include "app/page_captions.h"
#include "app/status_panel_tables.h"
#include "app/tab_sets.h"
#include "screens/host/program_settings.h"
#include "text/texts.h"

namespace {

struct MainCaption {
    UINT nID;
    const char* const* pszText;
};

// The status panel's labels and the buttons with a caption, after the belt and roller lamps.
const MainCaption kMainCaptions[] = {
    {1391, g_strSpiral},         {1387, g_strMainInkEmpty}, {1432, g_strCollisionSensor},
    {1746, g_strSubTank},        {1747, g_strMainTank},     {1822, g_strPrintSpeed},
    {1003, g_strError},          {1389, g_strMediaEnd},     {1392, g_strCoverOpen},
    {1393, g_strMiswinderSensor}, {1394, g_strWrinkle},     {1383, g_strCapping},
    {1011, g_strHeadCleaning},
};

void SetPageText(CWnd& page, UINT nID, const char* pszText)
{
    if (page.GetSafeHwnd())
        page.SetDlgItemText(static_cast<int>(nID), pszText);
}

} // namespace

void CHelmoDlg::ApplyLanguage()
{
    SetDlgItemText(1384, g_strRun[g_nLanguage]);
    SetDlgItemText(1385, g_strPause[g_nLanguage]);
    const StateLook belt = BeltCleaningLook(m_nBeltCleanState);
    SetDlgItemText(IDC_BELT_CLEANING_LABEL, belt.pszLabel[g_nLanguage]);
    ShowStatusImage(IDC_BELT_CLEANING_LAMP, belt.nLamp);
    if (belt.nFace >= 0)
        ShowButtonFace(IDC_BELT_CLEANING_BUTTON, static_cast<FaceSet>(belt.nFace));
    const StateLook roller = RollerLook(m_nRollerState);
    SetDlgItemText(IDC_ROLLER_LABEL, roller.pszLabel[g_nLanguage]);
    ShowStatusImage(IDC_ROLLER_LAMP, roller.nLamp);
    for (const MainCaption& caption : kMainCaptions)
        SetDlgItemText(static_cast<int>(caption.nID), caption.pszText[g_nLanguage]);

    // The level-0 tabs in the new language; a raised level's tabs are not among them.
    SetupTabs(1);

    for (const PageCaptions& page : kReCaptionedPages) {
        CWnd& wnd = page.pfnPage(*this);
        for (const PageCaption& caption : page.captions) {
            const char* const* pszText =
                caption.pszInchText && g_nUnitSystem == 1 ? caption.pszInchText : caption.pszText;
            SetPageText(wnd, caption.nID, pszText[g_nLanguage]);
        }
    }
    // The texts the pages compose themselves.
    for (CScreenPage& (*pfnPage)(CHelmoDlg&) : PageCreationOrder())
        pfnPage(*this).OnLanguageChanged();
}
