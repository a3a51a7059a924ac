#pragma once
// The user settings page's edit copy: what its buttons change and its captions show until
// Apply moves it into the applied settings.

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "screens/host/setting_tab_values.h"

#include <vector>

class CScreenHost;

struct SettingTabEdits {
    int m_nBeltTestSpeedEdit = 0;
    int m_nBeltTestDirectionEdit = 0;
    int m_nWinderModeEdit = 0;
    int m_nWinderDirectionEdit = 0;
    int m_nUnwinderDirectionEdit = 0;
    int m_nBeltCleaningReleaseTimeEdit = 0;
    int m_nBeltCleaningAtPowerDownEdit = 0;
    int m_nHeadCleaningIntervalEdit = 0;
    int m_nHeadCleaningAtPowerOnEdit = 0;
    int m_nHeadCleaningAtPowerDownEdit = 0;
    int m_nWrinkleSensorOnOffEdit = 0;
    int m_nMediaEndOnOffEdit = 0;
    int m_nAbnormalSensorOnOffEdit = 0;
    int m_nWingSensorOnOffEdit = 0;
    int m_nUnitSystemEdit = 0; // 0 metric ("Non-US"), 1 US units
    int m_nEndFeedingONEdit = 0;
    int m_nMaxDropEdit = 0; // 0 12 pl, 1 18 pl
};

// The applied values (the user settings, g_nUnitSystem, the factory page's maximum drop)
// into the edit copy.
void LoadEditValues(SettingTabEdits& edits, CScreenHost& host);
// The edit copy into the applied values, the factory page's edit copy of the maximum drop too.
void StoreEditValues(const SettingTabEdits& edits, CScreenHost& host);

// The belt speeds offered, mm/s.
constexpr int kBeltTestSpeeds[] = {10, 20, 50, 100};
// A belt speed as the page shows it: mm/s, or inches per second with two decimals.
CString BeltSpeedText(int nSpeed, int nUnitSystem);

struct ControlCaption {
    UINT nID;
    CString strText;
};
// The captions of the page's buttons and unit label from the edit copy, in the order they are
// set; nUnitSystem is the applied unit system.
std::vector<ControlCaption> SettingTabCaptions(const SettingTabEdits& edits, int nUnitSystem);
