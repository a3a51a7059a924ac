/*
 * Shows the language buttons and keeps the choice in m_nLanguage, an index into the text tables.
 * Each button handler passes its slot to Choose, which stores it, shows that language's name and
 * repaints the dialog's own captions from the same slot. The global language is not touched here.
 */
#include "screens/shell/language_sel_dlg.h"

#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "text/texts.h"

namespace {

// The language names stand in their own language; the chosen slot's texts are previewed.
const DialogTemplateRegistrar kRegisterLanguageSel({
    .id = IDD_LANGUAGE_SEL_DLG,
    .captionText = g_strLanguage,
    .cx = 166,
    .cy = 75,
    .swallowEnterEscape = true,
    .controls = {
        DEFPUSHBUTTON(g_strOk, IDOK, 16, 34, 50, 14),
        PUSHBUTTON(g_strCancel, IDCANCEL, 16, 50, 50, 14),
        PUSHBUTTON("English", IDC_LANGUAGE_ENGLISH, 89, 8, 60, 14).Kept(),
        PUSHBUTTON("한국어", IDC_LANGUAGE_KOREAN, 89, 29, 60, 14).Kept(),
        PUSHBUTTON("中國語", IDC_LANGUAGE_CHINESE, 89, 50, 60, 14).Kept(),
        GROUPBOX(g_strLanguage, IDC_LANGUAGE_GROUP, 12, 2, 60, 23),
        CTEXT("Static", IDC_LANGUAGE_NAME, 13, 13, 57, 8).Dynamic(),
    },
});

// These are indexes into every g_str table, so they must keep the order of the tables' entries.
// Korean, for example, takes g_strOk[1] and g_strCancel[1].
constexpr int kEnglish = 0;
constexpr int kKorean = 1;
constexpr int kChinese = 2;

} // namespace

CLanguageSelDlg::CLanguageSelDlg(CWnd* pParent) : CDialog(IDD_LANGUAGE_SEL_DLG, pParent)
{
}

const MessageMap* CLanguageSelDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CLanguageSelDlg::OnBnClickedEnglish>(IDC_LANGUAGE_ENGLISH),
        ON_BN_CLICKED<&CLanguageSelDlg::OnBnClickedKorean>(IDC_LANGUAGE_KOREAN),
        ON_BN_CLICKED<&CLanguageSelDlg::OnBnClickedChinese>(IDC_LANGUAGE_CHINESE),
    });
    return &map;
}

void CLanguageSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LANGUAGE_NAME, m_strLanguageName);
}

BOOL CLanguageSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Indexes the table with the value the opener set, which must therefore be a valid slot before
    // DoModal. The captions stay as the template made them until a button is pressed.
    m_strLanguageName = g_strEnglish[m_nLanguage];
    UpdateData(FALSE);
    // Only hidden: the control, its handler and slot 2 remain, so GetDlgItem must still find it.
    GetDlgItem(IDC_LANGUAGE_CHINESE)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CLanguageSelDlg::ShowCaptions(int nSlot)
{
    SetWindowText(g_strLanguage[nSlot]);
    SetDlgItemText(IDC_LANGUAGE_GROUP, g_strLanguage[nSlot]);
    SetDlgItemText(IDOK, g_strOk[nSlot]);
    SetDlgItemText(IDCANCEL, g_strCancel[nSlot]);
}

void CLanguageSelDlg::Choose(int nSlot)
{
    // Changed at once, even if the operator then cancels, which is why the opener may use it only
    // after IDOK.
    m_nLanguage = nSlot;
    m_strLanguageName = g_strEnglish[nSlot];
    // A preview only: nothing outside the dialog changes before the opener acts on OK.
    ShowCaptions(nSlot);
    UpdateData(FALSE);
}

// clang-format off
void CLanguageSelDlg::OnBnClickedEnglish() { Choose(kEnglish); }
void CLanguageSelDlg::OnBnClickedKorean() { Choose(kKorean); }
void CLanguageSelDlg::OnBnClickedChinese() { Choose(kChinese); }
// clang-format on
