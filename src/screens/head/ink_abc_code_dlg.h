#pragma once
// CInkAbcCodeDlg: the ink refill log. The operator picks the refilled ink from the ink code
// list, types its eight-digit number and presses Refill: a line goes into the log and the
// whole log is shown. A member of the main dialog, opened again for every use.

#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "screens/head/ink_list_file.h"

#include <cstdio>

constexpr UINT IDD_INK_ABC_CODE_DLG = 382;
constexpr UINT IDC_REFILL_LOG_LIST = 1580;
constexpr UINT IDC_INK_CODE_COMBO = 1581;
constexpr UINT IDC_REFILL = 1003;
constexpr UINT IDC_INK_NUMBER = 1004;

class CInkAbcCodeDlg : public CDialog {
public:
    explicit CInkAbcCodeDlg(CWnd* pParent = nullptr);

    CListBox m_listRefillLog;
    int m_nLogCount = 0;
    CComboBox m_comboInkCode;
    int m_nInkNumber = 0;
    InkField m_szInkCode[kInkListMax] = {};
    InkField m_szInkName[kInkListMax] = {};
    int m_nInkCount = 0;
    FILE* m_pInkListFile = nullptr;

    // 0, or -1 when the built-in list stands in for a missing file.
    int LoadInkList();
    // 0, or -1 when the log cannot be opened.
    int LoadRefillLog();
    // 0, or -1 when the log cannot be opened for appending.
    int AppendRefillLog();

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnBnClickedRefill();
    void OnBnClickedNumber();

    int OpenInkListFile();
    void CloseInkListFile();

private:
    void ShowNumber();
};
