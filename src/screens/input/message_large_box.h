#pragma once
// CMessageLargeBox: CMessageDlg on the larger template 242, in a smaller font, with the text
// at the left edge; it asks the file questions that show a folder and a file name.

#include "screens/input/message_dlg.h"

constexpr UINT IDD_MESSAGE_LARGE_BOX = 242;

class CMessageLargeBox : public CMessageDlg {
public:
    explicit CMessageLargeBox(CWnd* pParent = nullptr);
};
