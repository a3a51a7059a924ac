/*
 * Declares a dialog that fills its single list box while opening and keeps no copy of the data.
 */
#pragma once
// CFeedCompenValueViewDlg: the applied feed compensation table, all 256 entries, read-only.

#include "platform/dialog.h"
#include "platform/list_box.h"

constexpr UINT IDD_FEED_COMPEN_VALUE_VIEW_DLG = 457;
// The edit dialog's list has the same number; control ids need to differ only within one dialog.
constexpr UINT IDC_FEED_COMPEN_VIEW_LIST = 1594;

class CFeedCompenValueViewDlg : public CDialog {
public:
    explicit CFeedCompenValueViewDlg(CWnd* pParent = nullptr);

    CListBox m_listValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
