#pragma once
// CAboutDlg: the About box of the main window's system menu (template 100).

#include "platform/dialog.h"
#include "platform/gdi_objects.h"
#include "platform/static_ctrl.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDM_ABOUTBOX = 0x0010;
// A system command: the low four bits are the system's own, and 0xF000 up are its commands.
static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX && IDM_ABOUTBOX < 0xF000);

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    CString m_strVersion;
    CString m_strNotice;
    CStatic m_picLogo;
    HBITMAP m_hLogoBitmap = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
