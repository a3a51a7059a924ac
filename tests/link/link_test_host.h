#pragma once
// A main dialog as far as the controller link sees it: it keeps what the link stores, counts
// the panel refreshes, runs the link's timers on the Qt loop and records posted messages.

#include "link_host_state.h"

#include <QTimer>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace linktest {

// The test program's application (offscreen), made on first use.
void EnsureQtApp();

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CTestLinkHost : public CLinkHostState {
public:
    CTestLinkHost();
    ~CTestLinkHost() override;

    // Arms stay recorded; with bRunTimers they also fire on the Qt loop, and the reply
    // time-out then marks the protocol timed out and the notification link's reconnect
    // timer connects it again, as the main dialog does. The periods run nTimerDivisor times
    // faster.
    bool bRunTimers = false;
    int nTimerDivisor = 1;

    void SetLinkTimer(UINT_PTR nIDEvent, UINT nElapse) override;
    void KillLinkTimer(UINT_PTR nIDEvent) override;
    void PostLinkMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetPageItemText(LinkPage page, int nID, const CString& strText) override { texts[{page, nID}] = strText; }
    void EnableMainItem(int nID, BOOL bEnable) override { enabled[nID] = bEnable; }

    void UpdateErrorIndicator() override;
    void UpdateStatusIcons() override { ++nStatusIcons; }
    void UpdateMachineStatusPanel() override { ++nMachinePanel; }
    void UpdateInkLevelIndicators() override;
    void ShowRunLamp(BOOL bRun) override { runLamp.push_back(bRun); }
    void AppendErrorLog(ULONGLONG ullAlarmWord) override { alarmLog.push_back(ullAlarmWord); }

    void SetProgressPercent(int nPercent) override { nProgressPercent = nPercent; }
    void SetCurrentJobProgress(int nPercent) override { nJobProgress = nPercent; }
    void UpdateProgressText() override { ++nProgressTexts; }
    void SetSpeedStartTime() override { ++nSpeedStarts; }
    void SetSpeedEndTime() override { ++nSpeedEnds; }

    int Posted(UINT message) const;
    bool Armed(UINT_PTR nIDEvent) const { return armed.count(nIDEvent) != 0; }

    std::map<UINT_PTR, UINT> armed;   // timers armed now, with their period
    std::map<UINT_PTR, int> arms;     // how often each was armed
    std::map<UINT_PTR, int> expiries; // how often each fired
    std::vector<PostedMessage> posted;
    std::map<std::pair<LinkPage, int>, CString> texts;
    std::map<int, BOOL> enabled;
    std::vector<BOOL> runLamp;
    std::vector<ULONGLONG> alarmLog;

    int nErrorIndicator = 0, nStatusIcons = 0, nMachinePanel = 0, nInkIndicators = 0;
    int nProgressTexts = 0, nSpeedStarts = 0, nSpeedEnds = 0;
    int nProgressPercent = -1, nJobProgress = -1;

private:
    void Fire(UINT_PTR nIDEvent);

    std::map<UINT_PTR, std::unique_ptr<QTimer>> m_timers;
};

// Installs a host as g_pLinkHost for the life of a test.
class ScopedLinkHost {
public:
    explicit ScopedLinkHost(CTestLinkHost& host) : m_previous(g_pLinkHost) { g_pLinkHost = &host; }
    ~ScopedLinkHost() { g_pLinkHost = m_previous; }

private:
    CGuiLinkHost* m_previous;
};

} // namespace linktest
