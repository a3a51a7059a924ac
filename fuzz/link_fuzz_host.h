#pragma once
// A main dialog as far as the link's decoders see it, for the fuzz targets: it keeps what
// they store and does nothing else. Installed as g_pLinkHost while one input runs.

#include "link_host_state.h"

class CFuzzLinkHost : public CLinkHostState {
public:
    CFuzzLinkHost() : m_pPrevious(g_pLinkHost) { g_pLinkHost = this; }
    ~CFuzzLinkHost() override { g_pLinkHost = m_pPrevious; }

    void SetLinkTimer(UINT_PTR, UINT) override {}
    void KillLinkTimer(UINT_PTR) override {}
    void PostLinkMessage(UINT, WPARAM, LPARAM) override {}
    void SetPageItemText(LinkPage, int, const CString&) override {}
    void EnableMainItem(int, BOOL) override {}

    void UpdateErrorIndicator() override { status.m_ErrorWordShown = status.m_ErrorWord; }
    void UpdateStatusIcons() override {}
    void UpdateMachineStatusPanel() override {}
    void UpdateInkLevelIndicators() override {}
    void ShowRunLamp(BOOL) override {}
    void AppendErrorLog(ULONGLONG) override {}

    void SetProgressPercent(int) override {}
    void SetCurrentJobProgress(int) override {}
    void UpdateProgressText() override {}
    void SetSpeedStartTime() override {}
    void SetSpeedEndTime() override {}

private:
    CGuiLinkHost* m_pPrevious;
};
