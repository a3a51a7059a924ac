#pragma once
// CPrintTab: the print page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_PRINT_TAB = 130;

class CPrintTab : public CDialog {
public:
    explicit CPrintTab(CWnd* pParent = nullptr);

    int m_nRtlLeftMargin = 0;       // "RTL Left Margin", 0.1 mm
    int m_nRtlTopMargin = 0;        // "RTL Top Margin", 0.1 mm, may be negative
    int m_bRtlFileErrorCheck = 0;   // "RTL File Error Check", the box "RTL Error Check" (1191)
    int m_bPrintActive = 0;         // a job started from this tab runs
    int m_bPrintPaused = 0;
};
