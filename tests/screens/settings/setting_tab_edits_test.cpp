// The user settings page's edit copy: what it takes from the applied settings, what Apply
// gives back, and the captions it shows.

#include "screens/host/program_settings.h"
#include "screens/settings/setting_tab_edits.h"
#include "screens/support/test_screen_host.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<UINT, std::string> Captions(const SettingTabEdits& e, int nUnitSystem)
{
    std::map<UINT, std::string> m;
    // Keyed by control ID. Looking up an ID that got no caption yields an empty string, which
    // fails the comparison with the expected text.
    for (const ControlCaption& c : SettingTabCaptions(e, nUnitSystem))
        m[c.nID] = c.strText.GetString();
    return m;
}

TEST(SettingTabEdits, CaptionsFollowTheEditCopy)
{
    SettingTabEdits e;
    e.m_nBeltTestSpeedEdit = 20;
    // Zero minutes is shown as No, without a number or unit; 30 below shows as 30 [min].
    e.m_nHeadCleaningIntervalEdit = 0;
    e.m_nBeltCleaningReleaseTimeEdit = 7;
    e.m_nWinderDirectionEdit = 1;
    e.m_nWingSensorOnOffEdit = 1;
    e.m_nEndFeedingONEdit = 0;
    e.m_nUnitSystemEdit = 1; // shown on its button only; the units follow the applied system
    // Fields not set above keep their defaults, so several captions here, such as Forward and
    // 12pl, also check the defaults of the edit copy.
    auto m = Captions(e, 0);
    EXPECT_EQ(m[1621], "20");
    EXPECT_EQ(m[1828], "mm/s");
    EXPECT_EQ(m[1592], "No");
    EXPECT_EQ(m[1636], "7");
    EXPECT_EQ(m[1623], "Forward");
    EXPECT_EQ(m[1627], "CCW");
    EXPECT_EQ(m[1704], "CCW");
    EXPECT_EQ(m[1628], "CW");
    EXPECT_EQ(m[1656], "OFF");
    EXPECT_EQ(m[1645], "OFF");
    EXPECT_EQ(m[1648], "ON");
    EXPECT_EQ(m[1702], "12pl");
    EXPECT_EQ(m[1292], "US");
    EXPECT_EQ(m[1658], "OFF");

    e.m_nHeadCleaningIntervalEdit = 30;
    e.m_nBeltTestDirectionEdit = 1;
    e.m_nMaxDropEdit = 1;
    e.m_nEndFeedingONEdit = 1;
    // The map is a snapshot, so it has to be built again after the fields change.
    m = Captions(e, 0);
    EXPECT_EQ(m[1592], "30 [min]");
    EXPECT_EQ(m[1623], "Backward");
    EXPECT_EQ(m[1702], "18pl");
    EXPECT_EQ(m[1658], "ON");
}

TEST(SettingTabEdits, WithUsUnitsTheBeltSpeedShowsInchesPerSecond)
{
    // The speed is stored in mm/s whatever the units; only the text is converted, by 25.4 and to
    // two places: 20 / 25.4 = 0.787, shown as 0.79.
    struct Case {
        int nSpeed;
        const char* pszInch;
    } cases[] = {{10, "0.39"}, {20, "0.79"}, {50, "1.97"}, {100, "3.94"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BeltSpeedText(c.nSpeed, 1), c.pszInch);
        EXPECT_EQ(BeltSpeedText(c.nSpeed, 0), std::to_string(c.nSpeed));
        SettingTabEdits e;
        e.m_nBeltTestSpeedEdit = c.nSpeed;
        auto m = Captions(e, 1);
        EXPECT_EQ(m[1621], c.pszInch);
        EXPECT_EQ(m[1828], "Inch/s");
        // The unit button shows the edit copy's own choice, left at its default here, although the
        // speed is already shown in inches.
        EXPECT_EQ(m[1292], "Non-US");
    }
}

TEST(SettingTabEdits, ApplyGivesBackWhatTheEditCopyTook)
{
    screentest::CTestScreenHost host;
    SettingTabValues& s = host.setting;
    // Listing the fields once lets the same order number them, clear them and check them. The wing
    // sensor is fourteenth and auto feeding fifteenth, which the spot checks below rely on.
    int* const apApplied[] = {&s.m_nBeltTestSpeed,           &s.m_nBeltTestDirection,    &s.m_nWinderMode,
                              &s.m_nWinderDirection,         &s.m_nUnwinderDirection,    &s.m_nBeltCleaningReleaseTime,
                              &s.m_nBeltCleaningAtPowerDown, &s.m_nHeadCleaningInterval, &s.m_nHeadCleaningAtPowerOn,
                              &s.m_nHeadCleaningAtPowerDown, &s.m_nWrinkleSensorOnOff,   &s.m_nMediaEndOnOff,
                              &s.m_nAbnormalSensorOnOff,     &s.m_nWingSensorOnOff,      &s.m_nEndFeedingON};
    int n = 1;
    // Each field gets a different number, so two fields mixed up in either direction would show.
    // Numbers like 14 in an on/off field come through unchanged, so copying does not limit the
    // values.
    for (int* p : apApplied)
        *p = n++;
    host.ship.m_nMaxDrop = 1;
    g_nUnitSystem = 1;

    SettingTabEdits e;
    LoadEditValues(e, host);
    EXPECT_EQ(e.m_nBeltTestSpeedEdit, 1);
    EXPECT_EQ(e.m_nWingSensorOnOffEdit, 14);
    EXPECT_EQ(e.m_nEndFeedingONEdit, 15);
    EXPECT_EQ(e.m_nMaxDropEdit, 1);
    EXPECT_EQ(e.m_nUnitSystemEdit, 1);

    // Clears the applied side, so the numbers checked afterwards can have come only from the edit
    // copy.
    for (int* p : apApplied)
        *p = 0;
    host.ship.m_nMaxDrop = 0;
    g_nUnitSystem = 0;
    StoreEditValues(e, host);
    n = 1;
    for (int* p : apApplied)
        EXPECT_EQ(*p, n++);
    EXPECT_EQ(host.ship.m_nMaxDrop, 1);
    EXPECT_EQ(host.ship.m_nMaxDropEdit, 1) << "the factory page's edit copy follows";
    EXPECT_EQ(g_nUnitSystem, 1);
    // StoreEditValues has just set the global unit system, and the tests that follow share it.
    g_nUnitSystem = 0;
}

} // namespace
