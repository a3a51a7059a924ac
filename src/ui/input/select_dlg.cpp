/*
 * Shows a title and a row of captioned choice buttons, with -1 in m_nSelect standing for no
 * choice. The constructor picks the template by the number of choices and keeps pointers to the
 * caller's strings; OnInitDialog reads the captions through them, so the strings must still exist
 * when the dialog opens.
 */
#include "ui/input/select_dlg.h"

#include "platform/virtual_keys.h"
#include "text/texts.h"

CSelectDlg::CSelectDlg(int nChoices, std::initializer_list<CString*> pChoiceTexts, CWnd* pParent)
    : CDialog(FindSelectFamilyMember(nChoices) ? FindSelectFamilyMember(nChoices)->nTemplate : 0, pParent),
      m_nChoices(static_cast<int>(pChoiceTexts.size()))
{
    int i = 0;
    for (CString* p : pChoiceTexts)
        if (i < kSelectMaxChoices)
            m_pChoiceTexts[static_cast<std::size_t>(i++)] = p;
}

// The index pack expands to one entry per possible choice: index 0 ties IDC_SELECT_FIRST_CHOICE to
// the handler for choice 1.
template <std::size_t... I>
MessageMap CSelectDlg::BuildMessageMap(const MessageMap* pBase, std::index_sequence<I...>)
{
    return MessageMap(pBase, {
        ON_BN_CLICKED<&CSelectDlg::OnBnClickedButton<static_cast<int>(I) + 1>>(IDC_SELECT_FIRST_CHOICE + I)...,
        ON_BN_CLICKED<&CSelectDlg::OnBnClickedCancel>(IDCANCEL),
    });
}

const MessageMap* CSelectDlg::GetMessageMap() const
{
    // Built on the first call and shared by all dialogs of this class, so it covers
    // kSelectMaxChoices buttons however many one dialog shows.
    static const MessageMap map =
        BuildMessageMap(CDialog::GetMessageMap(), std::make_index_sequence<kSelectMaxChoices>{});
    return &map;
}

BOOL CSelectDlg::PreTranslateMessage(MSG* pMsg)
{
    // A choice is made by touch only.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetCancelCaption();
    SetWindowText(m_strTitle);
    for (int k = 1; k <= m_nChoices; ++k)
        SetDlgItemText(static_cast<int>(IDC_SELECT_FIRST_CHOICE) + k - 1, *m_pChoiceTexts[static_cast<std::size_t>(k - 1)]);
    m_nSelect = -1;
    return TRUE;
}

void CSelectDlg::SetCancelCaption()
{
    SetDlgItemText(IDCANCEL, g_strCancel[g_nLanguage]);
}

void CSelectDlg::OnBnClickedCancel()
{
    m_nSelect = -1;
    OnCancel();
}
