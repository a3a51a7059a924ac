#pragma once
// CEdit: single-line and multi-line edits. Positions count characters; a multi-line edit's
// text has CR LF line ends.

#include "platform/wnd.h"

class CEdit : public CWnd {
public:
    // Selects from nStartChar to nEndChar (-1: the end); nStartChar -1 removes the selection.
    // The caret goes to the end of the selection, which is scrolled into view.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
};
