#pragma once
// CControlTab: the control page of the main dialog; it keeps the done values of the machine actions.

#include "platform/dialog.h"
#include "link/machine_status.h"

constexpr UINT IDD_CONTROL_TAB = 165;

class CControlTab : public CDialog, public ControlTabReplies {
public:
    explicit CControlTab(CWnd* pParent = nullptr);

    // Applied settings.
    int m_nIonizerEnable = 0;   // "Ionizer Enable"
    int m_nCleaningMode = 0;    // "Cleaning Mode"

    // A manual belt motion or a winder motion left running; the error display stops them.
    int m_bManualMotionOn = 0;
    int m_bWinderMotorOn = 0;
};
