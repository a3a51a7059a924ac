#include "app/helmo_dlg.h"

#include "app/status_panel_tables.h"
#include "app/tab_sets.h"
#include "text/texts.h"

void CHelmoDlg::ApplyLanguage()
{
    const StateLook belt = BeltCleaningLook(m_nBeltCleanState);
    SetDlgItemText(IDC_BELT_CLEANING_LABEL, belt.pszLabel[g_nLanguage]);
    ShowStatusImage(IDC_BELT_CLEANING_LAMP, belt.nLamp);
    if (belt.nFace >= 0)
        ShowButtonFace(IDC_BELT_CLEANING_BUTTON, static_cast<FaceSet>(belt.nFace));
    const StateLook roller = RollerLook(m_nRollerState);
    SetDlgItemText(IDC_ROLLER_LABEL, roller.pszLabel[g_nLanguage]);
    ShowStatusImage(IDC_ROLLER_LAMP, roller.nLamp);

    // The level-0 tabs in the new language; a raised level's tabs are not among them, so
    // the level returns to 0 and the page shown is the selected tab's at level 0.
    SetupTabs(1);
    if (m_nAccessLevel != 0) {
        m_nAccessLevel = 0;
        ShowTabPage(m_ctrlTab.GetCurSel());
    }

    // The captions the templates of the dialog and its pages bind.
    ApplyCaptions();
    // The texts the pages compose themselves.
    for (CScreenPage& (*pfnPage)(CHelmoDlg&) : PageCreationOrder())
        pfnPage(*this).OnLanguageChanged();
}
