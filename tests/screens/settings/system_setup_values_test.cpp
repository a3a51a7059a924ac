// The system setup dialog's copies: where each of the fourteen comes from and goes back to,
// and the byte of the options block each one fills.

#include "screens/settings/system_setup_values.h"
#include "screens/support/test_screen_host.h"

#include <gtest/gtest.h>

namespace {

// Checks the mapping between the dialog's copies, the options block and the host's pages without
// opening a dialog. One table ties each copy to its byte and to the applied value behind it, and
// two tests walk it: one for the block's bytes, one for the trip from the host and back. Bytes 4
// and 17 have no row because they come from the applied settings, which a separate test covers.
struct OptionByte {
    int SystemSetupValues::*pCopy;
    int nByte;
    int& (*pfnApplied)(screentest::CTestScreenHost&);
};

// The explicit int& return type lets a test write through the result into the host. The lambda
// captures nothing, which is what allows it to convert to a plain function pointer.
#define APPLIED(page, member) [](screentest::CTestScreenHost& h) -> int& { return h.page.member; }

const OptionByte kOptionBytes[] = {
    {&SystemSetupValues::m_nHeadCleaningInterval, 0, APPLIED(setting, m_nHeadCleaningInterval)},
    {&SystemSetupValues::m_nCleaningMode, 1, APPLIED(control, m_nCleaningMode)},
    {&SystemSetupValues::m_nBeltCleaningReleaseTime, 2, APPLIED(setting, m_nBeltCleaningReleaseTime)},
    {&SystemSetupValues::m_nHeaterOffTime, 3, APPLIED(ship, m_nHeaterOffTime)},
    {&SystemSetupValues::m_nWingSensorOnOff, 5, APPLIED(setting, m_nWingSensorOnOff)},
    {&SystemSetupValues::m_nSafetySensor, 6, APPLIED(ship, m_nSafetySensor)},
    {&SystemSetupValues::m_nWinderMode, 7, APPLIED(setting, m_nWinderMode)},
    {&SystemSetupValues::m_nWinderDirection, 8, APPLIED(setting, m_nWinderDirection)},
    {&SystemSetupValues::m_nUnwinderDirection, 9, APPLIED(setting, m_nUnwinderDirection)},
    {&SystemSetupValues::m_nIonizerEnable, 10, APPLIED(control, m_nIonizerEnable)},
    {&SystemSetupValues::m_nBuzzerBeepEnable, 11, APPLIED(ship, m_nBuzzerBeepEnable)},
    {&SystemSetupValues::m_nAbnormalSensorOnOff, 12, APPLIED(setting, m_nAbnormalSensorOnOff)},
    {&SystemSetupValues::m_nMediaEndOnOff, 13, APPLIED(setting, m_nMediaEndOnOff)},
    {&SystemSetupValues::m_nWrinkleSensorOnOff, 14, APPLIED(setting, m_nWrinkleSensorOnOff)},
};

TEST(SystemSetupValues, EachCopyFillsItsOwnByteOfTheOptionsBlock)
{
    SettingTabValues applied;
    for (const OptionByte& o : kOptionBytes) {
        // A new object per row, so one copy is set at a time and the other bytes must be 0.
        SystemSetupValues v;
        v.*o.pCopy = 0x1F3; // only the low byte goes out
        const RegisterBlock b = BuildSystemSetupOptions(v, applied);
        EXPECT_EQ(b.wAddress, 0x1104);
        // Stops the test on a wrong length before the loop indexes the data.
        ASSERT_EQ(b.nLength, 32);
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(b.abyData[k], k == o.nByte ? 0xF3 : 0) << "byte " << k << " for byte " << o.nByte;
    }
}

TEST(SystemSetupValues, BeltCleaningAtPowerDownAndAutoFeedingComeFromTheAppliedUserSettings)
{
    SettingTabValues applied;
    applied.m_nBeltCleaningAtPowerDown = 1;
    applied.m_nEndFeedingON = 1;
    applied.m_nWrinkleSensorOnOff = 1; // edited in the dialog: the applied value does not count
    const RegisterBlock b = BuildSystemSetupOptions(SystemSetupValues{}, applied);
    EXPECT_EQ(b.abyData[4], 1);
    EXPECT_EQ(b.abyData[17], 1);
    EXPECT_EQ(b.abyData[14], 0);
}

TEST(SystemSetupValues, TheOpenerCopiesEachSettingInAndBack)
{
    screentest::CTestScreenHost host;
    // Different numbers, 1 to 14 in table order, so two swapped settings cannot pass unnoticed.
    int n = 1;
    for (const OptionByte& o : kOptionBytes)
        o.pfnApplied(host) = n++;
    SystemSetupValues v = AppliedSystemSetup(host);
    n = 1;
    for (const OptionByte& o : kOptionBytes)
        EXPECT_EQ(v.*o.pCopy, n++) << "byte " << o.nByte;

    // Moves the copies to 101 to 114, apart from what the host still holds. A setting that is not
    // stored back keeps its old number: the last row would show 14 instead of 114.
    for (const OptionByte& o : kOptionBytes)
        v.*o.pCopy += 100;
    StoreSystemSetup(host, v);
    n = 101;
    for (const OptionByte& o : kOptionBytes)
        EXPECT_EQ(o.pfnApplied(host), n++) << "byte " << o.nByte;
}

} // namespace
