/*
 * Carries a selection pop-up from its template to the chosen index. The constructor picks the
 * template by the number of choices and notes where the texts live, OnInitDialog reads them, and a
 * click stores the index and closes the pop-up.
 */
#include "screens/input/select_dlg.h"

#include "text/texts.h"

// The strings belong to the derived object and are not yet constructed at this point, so their
// addresses may be stored but their contents must not be read. An unknown number of choices gives
// template 0.
CSelectDlg::CSelectDlg(int nChoices, std::initializer_list<CString*> pChoiceTexts, CWnd* pParent)
    : CDialog(FindSelectFamilyMember(nChoices) ? FindSelectFamilyMember(nChoices)->nTemplate : 0, pParent),
      m_nChoices(static_cast<int>(pChoiceTexts.size()))
{
    int i = 0;
    for (CString* p : pChoiceTexts)
        if (i < kSelectMaxChoices)
            m_pChoiceTexts[static_cast<std::size_t>(i++)] = p;
}

const MessageMap* CSelectDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_CONTROL_RANGE<&CSelectDlg::OnBnClickedChoice>(BN_CLICKED, IDC_SELECT_FIRST_CHOICE,
                                                         IDC_SELECT_FIRST_CHOICE + kSelectMaxChoices - 1),
        ON_BN_CLICKED<&CSelectDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CSelectDlg::OnBnClickedChoice(UINT nID)
{
    // Control 1005 gives index 2. The index is set before OnOK so that it is in place when the
    // pop-up ends.
    m_nSelect = static_cast<int>(nID - IDC_SELECT_FIRST_CHOICE);
    OnOK();
}

BOOL CSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    for (int k = 1; k <= m_nChoices; ++k)
        SetDlgItemText(static_cast<int>(IDC_SELECT_FIRST_CHOICE) + k - 1,
                       *m_pChoiceTexts[static_cast<std::size_t>(k - 1)]);
    // Clears the choice of an earlier run when the same object is opened again.
    m_nSelect = -1;
    return TRUE;
}

void CSelectDlg::OnBnClickedCancel()
{
    m_nSelect = -1;
    OnCancel();
}
