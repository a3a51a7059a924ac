/*
 * Lets the operator edit a left margin and a feed amount and sends both to the controller
 * together. Opening loads the margin from the print tab; the arrow buttons and the keypad then
 * change only the dialog's own two values. Set copies them into a CImageShiftSetWaitDlg, and the
 * margin goes back into the print tab only when that returns IDOK. Both values are whole tenths of
 * a millimetre and are divided by 10 only for display.
 */
#include "screens/head/image_shift_dlg.h"

#include "screens/head/image_shift_set_wait_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "text/language.h"
#include "text/texts.h"

#include <algorithm>

namespace {

constexpr UINT IDC_SHIFT_LEFT = 1005;
constexpr UINT IDC_SHIFT_RIGHT = 1006;
constexpr UINT IDC_SHIFT_UP = 1007;
constexpr UINT IDC_SHIFT_DOWN = 1008;
constexpr UINT IDC_SHIFT_SET = 1003;
constexpr UINT IDC_SHIFT_EXIT = 1004;
constexpr UINT IDC_SHIFT_MARGIN = 1167;
constexpr UINT IDC_SHIFT_FEED = 1010;
// In 0.1 mm, so 1000 is 100.0 mm either way; the arrows and the keypad share these limits.
constexpr int kFeedMin = -1000;
constexpr int kFeedMax = 1000;

const DialogTemplateRegistrar kRegisterImageShift({
    .id = IDD_IMAGE_SHIFT_DLG,
    .captionText = g_strImageShift,
    .cx = 230,
    .cy = 150,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT(g_strLeftMargin, 1396, 10, 12, 70, 12),
        PUSHBUTTON("", IDC_SHIFT_MARGIN, 10, 26, 70, 20).Dynamic(),
        LTEXT(g_strManualFeed, 1579, 10, 56, 70, 12),
        PUSHBUTTON("", IDC_SHIFT_FEED, 10, 70, 70, 20).Dynamic(),
        GROUPBOX("", IDC_STATIC, 100, 6, 120, 96),
        PUSHBUTTON("\xE2\x86\x91", IDC_SHIFT_UP, 145, 16, 30, 24).Kept(),
        PUSHBUTTON("\xE2\x86\x90", IDC_SHIFT_LEFT, 110, 42, 30, 24).Kept(),
        PUSHBUTTON("\xE2\x86\x92", IDC_SHIFT_RIGHT, 180, 42, 30, 24).Kept(),
        PUSHBUTTON("\xE2\x86\x93", IDC_SHIFT_DOWN, 145, 68, 30, 24).Kept(),
        PUSHBUTTON(g_strSet, IDC_SHIFT_SET, 40, 118, 70, 20),
        PUSHBUTTON("Exit", IDC_SHIFT_EXIT, 120, 118, 70, 20).Kept(),
    },
});

} // namespace

CImageShiftDlg::CImageShiftDlg(CWnd* pParent) : CDialog(IDD_IMAGE_SHIFT_DLG, pParent)
{
}

const MessageMap* CImageShiftDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedLeft>(IDC_SHIFT_LEFT),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedRight>(IDC_SHIFT_RIGHT),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedUp>(IDC_SHIFT_UP),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedDown>(IDC_SHIFT_DOWN),
        ON_CONTROLLER_CLICKED<&CImageShiftDlg::OnBnClickedSet>(IDC_SHIFT_SET),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedExit>(IDC_SHIFT_EXIT),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedLeftMargin>(IDC_SHIFT_MARGIN),
        ON_BN_CLICKED<&CImageShiftDlg::OnBnClickedManualFeed>(IDC_SHIFT_FEED),
    });
    return &map;
}

BOOL CImageShiftDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The feed restarts at 0 on each opening, so an amount sent earlier is not sent again by a Set
    // meant for the margin alone.
    m_nLeftMarginSet = m_nLeftMargin = Host().PrintTab().m_nRtlLeftMargin;
    m_nFeed = 0;
    ShowValues();
    return TRUE;
}

void CImageShiftDlg::ShowValues()
{
    CString str;
    str.Format("%.1f", m_nLeftMargin / 10.0);
    SetDlgItemText(IDC_SHIFT_MARGIN, str);
    str.Format("%.1f", m_nFeed / 10.0);
    SetDlgItemText(IDC_SHIFT_FEED, str);
}

// "←" moves the image away from the left edge: the margin grows.
void CImageShiftDlg::OnBnClickedLeft()
{
    // Only the upper limit needs a check, since this step can only raise the value: with a maximum
    // of 200, 199 becomes 200 and then stays there.
    m_nLeftMargin = std::min(m_nLeftMargin + 1, Host().Limits().m_nLeftMarginMax);
    ShowValues();
}

void CImageShiftDlg::OnBnClickedRight()
{
    m_nLeftMargin = std::max(m_nLeftMargin - 1, Host().Limits().m_nLeftMarginMin);
    ShowValues();
}

void CImageShiftDlg::OnBnClickedUp()
{
    m_nFeed = std::min(m_nFeed + 1, kFeedMax);
    ShowValues();
}

void CImageShiftDlg::OnBnClickedDown()
{
    m_nFeed = std::max(m_nFeed - 1, kFeedMin);
    ShowValues();
}

void CImageShiftDlg::OnBnClickedLeftMargin()
{
    Host().KeyPadInput(g_strLeftMargin[g_nLanguage], &m_nLeftMargin, Host().Limits().m_nLeftMarginMin,
                       Host().Limits().m_nLeftMarginMax, GetDlgItem(IDC_SHIFT_MARGIN), g_strMm[g_nLanguage], 1);
}

void CImageShiftDlg::OnBnClickedManualFeed()
{
    Host().KeyPadInput(g_strManualFeed[g_nLanguage], &m_nFeed, kFeedMin, kFeedMax, GetDlgItem(IDC_SHIFT_FEED),
                       g_strMm[g_nLanguage], 1);
}

void CImageShiftDlg::OnBnClickedSet()
{
    CImageShiftSetWaitDlg dlg;
    dlg.m_nLeftMargin = m_nLeftMargin;
    dlg.m_nFeed = m_nFeed;
    // After a failed write the print tab keeps its old margin, and the edited values stay here for
    // another press of Set.
    if (dlg.DoModal() != IDOK)
        return;
    m_nLeftMarginSet = m_nLeftMargin;
    // The notification carries no value, so the new margin has to be in the print tab before the
    // call.
    Host().PrintTab().m_nRtlLeftMargin = m_nLeftMargin;
    Host().PrintTabLeftMarginChanged();
}

void CImageShiftDlg::OnBnClickedExit()
{
    // Values that were not set are dropped: the next opening reads the margin from the print tab
    // again.
    OnCancel();
}
