#pragma once
// The print mode choice dialogs: four modal dialogs titled "Print Mode" whose buttons name
// combinations of colour and white ink layers. They differ only in their button sets; no
// screen opens them (the job list picks its print mode with a selection pop-up). Every button
// ends the dialog with OK; only Color (1139) records a choice. Enter and Escape keep their
// standard meaning here.

#include "platform/dialog.h"

constexpr UINT IDD_PRINT_MODE_DLG = 192;
constexpr UINT IDD_PRINT_MODE2_DLG = 260;
constexpr UINT IDD_PRINT_MODE3_DLG = 261;
constexpr UINT IDD_PRINT_MODE4_DLG = 378;
constexpr UINT IDC_PRINT_MODE_COLOR = 1139;

class CPrintModeChoiceDlg : public CDialog {
public:
    int m_nPrintModeChoice = -1; // 0 after Color; -1 while no choice was recorded

protected:
    CPrintModeChoiceDlg(UINT nIDTemplate, CWnd* pParent);
    const MessageMap* GetMessageMap() const override;
    void OnBnClickedMode(UINT nID);
};

// Template 192: the ten colour and white combinations.
class CPrintModeDlg : public CPrintModeChoiceDlg {
public:
    explicit CPrintModeDlg(CWnd* pParent = nullptr);
};

// Template 260: the layered combinations with two and three white layers.
class CPrintMode2Dlg : public CPrintModeChoiceDlg {
public:
    explicit CPrintMode2Dlg(CWnd* pParent = nullptr);
};

// Template 261: colour only, in one to three layers.
class CPrintMode3Dlg : public CPrintModeChoiceDlg {
public:
    explicit CPrintMode3Dlg(CWnd* pParent = nullptr);
};

// Template 378: the buttons of 192 and the white-layer buttons of 260.
class CPrintMode4Dlg : public CPrintModeChoiceDlg {
public:
    explicit CPrintMode4Dlg(CWnd* pParent = nullptr);
};
