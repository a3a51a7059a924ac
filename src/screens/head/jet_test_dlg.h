#pragma once
// CJetTestDlg: one button per colour head and one for all heads; each runs the controller's
// jet test for its heads in CJetTestWaitDlg and the chooser stays open for the next.

#include "platform/dialog.h"

constexpr UINT IDD_JET_TEST_DLG = 204;

class CJetTestDlg : public CDialog {
public:
    explicit CJetTestDlg(CWnd* pParent = nullptr);

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnBnClickedHead(UINT nID);
};
