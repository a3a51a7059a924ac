/*
 * Shows one bitmap on a page with no other controls, taking the handle from the host when the page
 * is set up.
 */
#include "screens/settings/main_logo_tab.h"

#include "platform/static_ctrl.h"
#include "screens/host/screen_host.h"

namespace {

constexpr UINT IDC_LOGO_PICTURE = 1797;

// An SS_BITMAP static sizes itself to its bitmap, so the page-sized rectangle fixes little more
// than the corner at 0, 0.
const PageTemplateRegistrar kRegisterMainLogoTab({
    .id = IDD_MAIN_LOGO_TAB,
    .controls = {CONTROL("", IDC_LOGO_PICTURE, ControlClass::Static, SS_BITMAP, 0, 0, kPageWidth, kPageHeight).Kept()},
});

} // namespace

CMainLogoTab::CMainLogoTab(CWnd* pParent) : CScreenPage(IDD_MAIN_LOGO_TAB, pParent)
{
}

BOOL CMainLogoTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // The main dialog keeps the picture for the program's life.
    m_hLogoBitmap = Host().StatusImage(kLogoBitmap);
    if (auto* pPicture = static_cast<CStatic*>(GetDlgItem(IDC_LOGO_PICTURE)))
        pPicture->SetBitmap(m_hLogoBitmap);
    return TRUE;
}
