/*
 * Edits two lengths held as whole tenths of a millimetre and shows them with one decimal. The
 * values the opener set are shown at the start, each value button hands its member to the key pad,
 * and nothing here is sent to the controller.
 */
#include "screens/machine/media_thickness_dlg.h"

#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterMediaThickness({
    .id = IDD_MEDIA_THICKNESS_DLG,
    .captionText = g_strMediaThickness_2,
    .cx = 160,
    .cy = 80,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT(g_strMediaThickness_2, 1553, 8, 10, 76, 12),
        PUSHBUTTON("", IDC_MEDIA_THICKNESS_VALUE, 86, 8, 44, 16).Dynamic(),
        LTEXT("mm", IDC_STATIC, 134, 10, 20, 12).Kept(),
        LTEXT(g_strHeadGapRef, 1456, 8, 32, 76, 12),
        PUSHBUTTON("", IDC_MEDIA_GAP_REF_VALUE, 86, 30, 44, 16).Dynamic(),
        LTEXT("mm", IDC_STATIC, 134, 32, 20, 12).Kept(),
        DEFPUSHBUTTON(g_strOk, IDOK, 8, 56, 70, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 82, 56, 70, 18),
    },
});

} // namespace

CMediaThicknessDlg::CMediaThicknessDlg(CWnd* pParent) : CDialog(IDD_MEDIA_THICKNESS_DLG, pParent)
{
}

const MessageMap* CMediaThicknessDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CMediaThicknessDlg::OnBnClickedMediaThickness>(IDC_MEDIA_THICKNESS_VALUE),
        ON_BN_CLICKED<&CMediaThicknessDlg::OnBnClickedHeadGapRef>(IDC_MEDIA_GAP_REF_VALUE),
    });
    return &map;
}

// The entries are not reset here, so the opener's values appear as they were set.
BOOL CMediaThicknessDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateValueTexts();
    return TRUE;
}

void CMediaThicknessDlg::UpdateValueTexts()
{
    CString strValue;
    // Dividing by 10.0 rather than 10 keeps the decimal and gives %f the double it needs: an entry
    // of 3 shows as 0.3.
    strValue.Format("%.1f", m_nThicknessEntry / 10.0);
    SetDlgItemText(IDC_MEDIA_THICKNESS_VALUE, strValue);
    strValue.Format("%.1f", m_nGapRefEntry / 10.0);
    SetDlgItemText(IDC_MEDIA_GAP_REF_VALUE, strValue);
}

void CMediaThicknessDlg::OnBnClickedMediaThickness()
{
    // The limits are in tenths as well, so 1 to 10 allows 0.1 to 1.0 mm.
    Host().KeyPadInput(g_strMediaThickness_2[g_nLanguage], &m_nThicknessEntry, 1, 10,
                       GetDlgItem(IDC_MEDIA_THICKNESS_VALUE), g_strMm[g_nLanguage], 1);
}

void CMediaThicknessDlg::OnBnClickedHeadGapRef()
{
    // The gap limits are fetched at each press, so a change to them applies to the next entry.
    Host().KeyPadInput(g_strHeadGapReference_2[g_nLanguage], &m_nGapRefEntry, Host().Limits().m_nGapRangeMin,
                       Host().Limits().m_nGapRangeMax, GetDlgItem(IDC_MEDIA_GAP_REF_VALUE), g_strMm[g_nLanguage], 1);
}
