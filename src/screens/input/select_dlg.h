#pragma once
// The behaviour that the selection pop-ups CSelect2Dlg to CSelect12Dlg share. The opener
// sets m_strTitle and the choice texts; a touched choice ends the pop-up with IDOK and its
// 0-based index in m_nSelect; Cancel and the close box end it with IDCANCEL and -1.
// Enter and Escape do nothing.

#include "platform/dialog.h"
#include "screens/input/select_family.h"

#include <array>
#include <initializer_list>
#include <utility>

class CSelectDlg : public CDialog {
public:
    CString m_strTitle;
    int m_nSelect = -1;

protected:
    // pChoiceTexts: the member's own texts, first choice first.
    CSelectDlg(int nChoices, std::initializer_list<CString*> pChoiceTexts, CWnd* pParent);

    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    // A choice button, controls 1003 onwards.
    void OnBnClickedChoice(UINT nID);
    void OnBnClickedCancel();

private:
    int m_nChoices;
    std::array<CString*, kSelectMaxChoices> m_pChoiceTexts{};
};
