#pragma once
// CControlTab: the control page of the main dialog; it keeps the done values of the machine
// actions (ControlTabReplies) and the ControlTabValues other screens reach through the host.

#include "link/machine_status.h"
#include "screens/host/control_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_CONTROL_TAB = 165;

class CControlTab : public CScreenPage, public ControlTabValues, public ControlTabReplies {
public:
    explicit CControlTab(CWnd* pParent = nullptr);

    void OnLanguageChanged() override;
};
