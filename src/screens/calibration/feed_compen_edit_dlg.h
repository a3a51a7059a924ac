#pragma once
// CFeedCompenEditDlg: the feed compensation table's entries 1 to 177 in a list, each value
// edited on the key pad (-10000 to 10000 um) by a double-click on its cell. The dialog works on
// its own copy: the opener fills it (FillFrom) and takes it back after IDOK (WriteTo); nothing
// reaches the controller from here. Entries 178 to 256 are carried along unchanged.

#include "platform/dialog.h"
#include "platform/image_list.h"
#include "platform/list_ctrl.h"
#include "platform/win_types.h"

constexpr UINT IDD_FEED_COMPEN_EDIT_DLG = 474;
constexpr UINT IDC_FEED_COMPEN_LIST = 1594;
constexpr UINT IDC_FEED_COMPEN_EDIT = 1009;
constexpr int kFeedCompenEntries = 256;
constexpr int kFeedCompenShownRows = 177;

class CFeedCompenEditDlg : public CDialog {
public:
    explicit CFeedCompenEditDlg(CWnd* pParent = nullptr);

    CListCtrl m_listValue;
    int m_nClickItem = -1; // row and column of the last click notification
    int m_nClickSubItem = -1;
    int m_nSelRow = -1; // the row found under the cursor by the last click
    short m_nFeedCompTable[kFeedCompenEntries] = {};

    // The 512-byte table (signed 16-bit little-endian entries) into m_nFeedCompTable, and back.
    void FillFrom(const BYTE* pbyTable);
    void WriteTo(BYTE* pbyTable) const;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnNMClickList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMCustomdrawList(NMHDR* pNMHDR, LRESULT* pResult);

private:
    // Selects the visible row under the cursor of the message into m_nSelRow and keeps the
    // notification's cell.
    void TakeClick(const NMITEMACTIVATE& click);

    CImageList m_imgRowHeight;
};
