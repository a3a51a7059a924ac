#pragma once
// CLanguageSelDlg: the language dialog. Its buttons choose English or Korean (the Chinese
// button stays hidden); the dialog shows the chosen language's name and previews its own
// captions in it. The opener sets m_nLanguage before DoModal and reads it after IDOK.

#include "platform/dialog.h"

constexpr UINT IDD_LANGUAGE_SEL_DLG = 259;
constexpr UINT IDC_LANGUAGE_ENGLISH = 1003;
constexpr UINT IDC_LANGUAGE_KOREAN = 1004;
constexpr UINT IDC_LANGUAGE_CHINESE = 1005;
constexpr UINT IDC_LANGUAGE_GROUP = 1389;
constexpr UINT IDC_LANGUAGE_NAME = 1390;

class CLanguageSelDlg : public CDialog {
public:
    explicit CLanguageSelDlg(CWnd* pParent = nullptr);

    CString m_strLanguageName;
    int m_nLanguage = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedEnglish();
    void OnBnClickedKorean();
    void OnBnClickedChinese();

private:
    // The dialog's own captions in language slot nSlot.
    void ShowCaptions(int nSlot);
    void Choose(int nSlot);
};
