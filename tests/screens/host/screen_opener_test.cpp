// The registry of screen openers: what a caller gets for a name, registered, replaced or
// missing, and the test host's openers for the screens it used to open itself.
#include "screens/host/screen_opener.h"

#include "host_screen_openers.h"
#include "test_screen_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// An opener constant ties a name to a call signature. The registrars and OpenScreen both take the
// constant, so the compiler checks the arguments and the result against the same type.
constexpr ScreenOpener<int(int nValue)> kDoubling{"test doubling"};
constexpr ScreenOpener<void(int (&anValues)[3])> kFilling{"test filling"};
constexpr ScreenOpener<int()> kNeverRegistered{"test never registered"};

// Registrars at namespace scope are built before the tests run, so both openers are there
// whichever test comes first.
const ScreenOpenerRegistrar kRegisterDoubling(kDoubling, [](int nValue) { return 2 * nValue; });
const ScreenOpenerRegistrar kRegisterFilling(kFilling, [](int (&anValues)[3]) {
    for (int& n : anValues)
        n = 7;
});

TEST(ScreenOpener, ARegisteredOpenerRunsWithTheCallersArgumentsAndGivesItsResult)
{
    EXPECT_EQ(OpenScreen(kDoubling, 21), 42);
    int anValues[3] = {};
    OpenScreen(kFilling, anValues);
    // Looks at the last of the three elements: the opener must have worked on the caller's own
    // array over its full length, not on a copy.
    EXPECT_EQ(anValues[2], 7) << "an array reference reaches the opener";
}

TEST(ScreenOpener, AnUnregisteredOpenerThrowsNamingTheScreen)
{
    EXPECT_FALSE(IsScreenOpenerRegistered(kNeverRegistered.pszName));
    try {
        OpenScreen(kNeverRegistered);
        // Reached only if the call above did not throw; without it a silent return would pass the
        // test.
        FAIL() << "opened a screen that nothing registers";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"test never registered\""), std::string::npos) << e.what();
    }
}

TEST(ScreenOpener, ASecondRegistrationOfANameKeepsTheFirst)
{
    // Had the second registration won, the next call would give 3 * 1 = 3. It must still give 2 *
    // 1 = 2.
    const ScreenOpenerRegistrar again(kDoubling, [](int nValue) { return 3 * nValue; });
    EXPECT_EQ(OpenScreen(kDoubling, 1), 2);
}

TEST(ScreenOpener, AScopedOpenerReplacesTheOneBeforeItAndPutsItBack)
{
    {
        // The scoped openers nest like a stack: the factor goes from 2 to 3 to 4, then back to 3
        // and to 2 as each block ends. Each must restore what it found, not the first
        // registration.
        const ScopedScreenOpener outer(kDoubling, [](int nValue) { return 3 * nValue; });
        EXPECT_EQ(OpenScreen(kDoubling, 1), 3);
        {
            const ScopedScreenOpener inner(kDoubling, [](int nValue) { return 4 * nValue; });
            EXPECT_EQ(OpenScreen(kDoubling, 1), 4);
        }
        EXPECT_EQ(OpenScreen(kDoubling, 1), 3);
    }
    EXPECT_EQ(OpenScreen(kDoubling, 1), 2);
    {
        // Here there is no earlier opener to put back, so the end of the scope has to remove the
        // name again. The test that expects this name to throw relies on that.
        const ScopedScreenOpener scoped(kNeverRegistered, [] { return 5; });
        EXPECT_EQ(OpenScreen(kNeverRegistered), 5);
    }
    EXPECT_FALSE(IsScreenOpenerRegistered(kNeverRegistered.pszName)) << "a name without an opener stays without";
}

TEST(ScreenOpener, TheTestHostAnswersEveryScreenTheHostOpenedAndGivesThemBack)
{
    // Notes which names had an opener beforehand, so the check at the end holds whether or not
    // something else in the test program registers them.
    std::vector<bool> before;
    for (const char* pszName : screentest::kHostScreenOpeners)
        before.push_back(IsScreenOpenerRegistered(pszName));
    {
        screentest::CTestScreenHost screens;
        for (const char* pszName : screentest::kHostScreenOpeners)
            EXPECT_TRUE(IsScreenOpenerRegistered(pszName)) << pszName;
        screens.nScreenResult = IDOK;
        EXPECT_EQ(OpenScreen(kSystemSetupOpener), IDOK);
        OpenScreen(kHeadInformationOpener);
        EXPECT_EQ(screens.screensRun, (std::vector<std::string>{"system setup", "head information"}));
        // Answers IDOK for mode 1 only, so the IDOK below also proves that the argument reached
        // the host.
        screens.runPrintPauseWait = [](int nMode) { return nMode == 1 ? IDOK : IDCANCEL; };
        EXPECT_EQ(OpenScreen(kPrintPauseWaitOpener, 1), IDOK);
        EXPECT_EQ(screens.pauseWaits, std::vector<int>{1});
        screens.bFirmwareDownloadEnds = TRUE;
        EXPECT_EQ(OpenScreen(kFirmwareDownloadOpener), TRUE);
        EXPECT_EQ(screens.nFirmwareDownloads, 1);
        {
            // A test's own opener goes before the host's.
            const ScopedScreenOpener own(kSystemSetupOpener, [] { return INT_PTR{IDCANCEL}; });
            EXPECT_EQ(OpenScreen(kSystemSetupOpener), IDCANCEL);
        }
        // With the test's own opener gone, the host's answers again, still with the nScreenResult
        // set above.
        EXPECT_EQ(OpenScreen(kSystemSetupOpener), IDOK);
    }
    // The host is destroyed by now, so each name must be back in its noted state, registered or
    // not.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(IsScreenOpenerRegistered(screentest::kHostScreenOpeners[i]), before[i])
            << screentest::kHostScreenOpeners[i];
}

} // namespace
