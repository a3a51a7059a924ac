/*
 * Registers the About box's layout and fills the box when it opens. The version, notice and
 * caption are the edition strings for the current g_nModelType, and the logo is a bitmap resource.
 * OnInitDialog puts the texts in the members, and its closing UpdateData(FALSE) carries them
 * through DoDataExchange to the controls. The dialog object owns the bitmap from loading to
 * destruction.
 */
#include "screens/shell/about_dlg.h"

#include "core/editions.h"
#include "platform/bitmap.h"
#include "platform/data_exchange.h"
#include "platform/win_app.h"

namespace {

constexpr UINT IDC_ABOUT_VERSION = 1358;
constexpr UINT IDC_ABOUT_NOTICE = 1359;
constexpr UINT IDC_ABOUT_LOGO = 1360;
constexpr UINT kLogoBitmap = 387;

const DialogTemplate kAboutTemplate{.id = IDD_ABOUTBOX,
                                    .caption = "About",
                                    .captionText = kDynamicCaption,
                                    .cx = 249,
                                    .cy = 58,
                                    .style = kConsoleFrame | WS_SYSMENU,
                                    .controls = {
                                        LTEXT("", IDC_ABOUT_LOGO, 4, 14, 0, 0, SS_BITMAP),
                                        LTEXT("PX-7362 Version", IDC_ABOUT_VERSION, 66, 14, 178, 8).Dynamic(),
                                        LTEXT("Copyright", IDC_ABOUT_NOTICE, 66, 26, 114, 8).Dynamic(),
                                        DEFPUSHBUTTON("OK", IDOK, 194, 41, 50, 14).Kept(),
                                    }};
const DialogTemplateRegistrar kRegisterAbout(kAboutTemplate);

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

CAboutDlg::~CAboutDlg()
{
    // The static control does not free a bitmap it is given, so the handle is released here. It is
    // still null if the dialog was never opened.
    DeleteObject(m_hLogoBitmap);
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ABOUT_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_ABOUT_NOTICE, m_strNotice);
    DDX_Control(pDX, IDC_ABOUT_LOGO, m_picLogo);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base call runs a first data exchange, which attaches m_picLogo to its window; SetBitmap
    // below needs that.
    CDialog::OnInitDialog();
    m_strVersion = EditionString(g_nModelType, kEditionVersion);
    m_strNotice = EditionString(g_nModelType, kEditionNotice);
    SetWindowText(EditionString(g_nModelType, kEditionAboutCaption));
    m_hLogoBitmap = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(kLogoBitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    m_picLogo.SetBitmap(m_hLogoBitmap);
    UpdateData(FALSE);
    return TRUE;
}
