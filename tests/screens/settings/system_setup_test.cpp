// The system setup dialog against the simulated controller: the versions it reads before OK
// and Cancel can be used, the options block its OK sends, and each way it can fail.

#include "screens/support/link_dialog_test.h"

#include "frame.h"

#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/settings/system_setup_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "support/dialog_text.h"

namespace {

namespace pt = platform::test;
using helmo_test::Text;

// Opens the system setup dialog against a simulated controller and works it from a callback that
// runs while the dialog is modal. The fixture connects the link and holds the test host, whose
// pages the tests set before opening and whose counters they read afterwards. Its run helper waits
// until the version read has ended, then hands the open dialog to the test's own steps. Outcomes
// are checked through the dialog's texts and copies, the requests logged by the simulator, and the
// saves, messages and close requests.
constexpr UINT IDC_COLLISION_SENSOR = 1018;
constexpr UINT IDC_WRINKLE_SENSOR = 1028;
constexpr UINT IDC_TAKE_UP_MODE = 1213;
constexpr UINT IDC_FRONT_DIRECTION = 1214;
constexpr UINT IDC_CLEANING_MODE = 1215;
constexpr UINT IDC_FIRMWARE_UPDATE = 1138;
constexpr UINT IDC_FIRMWARE_VERSION = 1218;
constexpr UINT IDC_HARDWARE_VERSION = 1219;

class SystemSetupTest : public screentest::LinkDialogTest {
protected:
    // The link must be up before a dialog opens, since opening starts the version read. The host
    // member already exists here, as members are built before this body runs.
    SystemSetupTest() { ConnectLink(); }

    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != 0; }
    // Runs the dialog; once the versions were read, act does its part inside it.
    INT_PTR Run(CSystemSetupDlg& dlg, const std::function<void(CDialog&)>& act)
    {
        // Registered before DoModal, which blocks until the dialog ends. The wait is on Cancel
        // rather than OK because a failed version read enables Cancel alone. If the wait fails,
        // ASSERT_TRUE leaves just this lambda, so act is skipped.
        pt::OnNextModal([&](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDOK));
            EXPECT_FALSE(Enabled(d, IDCANCEL));
            ASSERT_TRUE(linktest::RunUntil([&] { return Enabled(d, IDCANCEL); }));
            act(d);
        });
        return dlg.DoModal();
    }
    // Gives the data of each write to wAddress in logged order, so a test can check the number of
    // writes as well as their bytes. The data is copied out inside the Machine call, and nothing
    // refers to the simulator's log afterwards.
    std::vector<std::vector<BYTE>> Written(WORD wAddress)
    {
        return Machine([&](CSimMachine& m) {
            std::vector<std::vector<BYTE>> v;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == wAddress)
                    v.push_back(r.data);
            return v;
        });
    }

    // Stands in for the pages and actions around the dialog. Values that must be present at
    // opening are set here before DoModal.
    screentest::CTestScreenHost screens;
};

struct OptionsCase {
    const char* name;
    SystemSetupValues values;
    int nBeltCleaningAtPowerDown; // applied, not edited here
    int nEndFeedingON;
};

// GoogleTest finds this by its name and prints the case name in failure messages instead of a raw
// dump of the struct.
void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SystemSetupOptions : public SystemSetupTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(SystemSetupOptions, OkSendsTheOptionsBlockOfTheCopies)
{
    // The two applied values go to the host and the remaining ones into the dialog, so a byte
    // taken from the wrong side shows up. In "Mixed", byte 4 must be 1 and byte 17 must be 0, both
    // from the host.
    const OptionsCase& c = GetParam();
    screens.setting.m_nBeltCleaningAtPowerDown = c.nBeltCleaningAtPowerDown;
    screens.setting.m_nEndFeedingON = c.nEndFeedingON;
    CSystemSetupDlg dlg;
    // Assigns just the base part of the dialog, which replaces its copies in one step and leaves
    // its window state alone.
    static_cast<SystemSetupValues&>(dlg) = c.values;
    EXPECT_EQ(Run(dlg, [](CDialog& d) { pt::Click(d, IDOK); }), IDOK);

    const SystemSetupValues& v = c.values;
    // Starts at zero, so bytes 15, 16 and 18 to 31 are also checked to be zero.
    std::vector<BYTE> expected(32, 0);
    // clang-format off
    const int fields[] = {v.m_nHeadCleaningInterval, v.m_nCleaningMode, v.m_nBeltCleaningReleaseTime,
                          v.m_nHeaterOffTime, c.nBeltCleaningAtPowerDown, v.m_nWingSensorOnOff, v.m_nSafetySensor,
                          v.m_nWinderMode, v.m_nWinderDirection, v.m_nUnwinderDirection, v.m_nIonizerEnable,
                          v.m_nBuzzerBeepEnable, v.m_nAbnormalSensorOnOff, v.m_nMediaEndOnOff,
                          v.m_nWrinkleSensorOnOff};
    // clang-format on
    for (int k = 0; k < 15; ++k)
        expected[k] = static_cast<BYTE>(fields[k]);
    // This value lies outside the run of fifteen consecutive bytes filled by the loop.
    expected[17] = static_cast<BYTE>(c.nEndFeedingON);
    // Comparing with a list of one block also fails if the write is missing or sent twice.
    EXPECT_EQ(Written(REG_MACHINE_OPTIONS), std::vector<std::vector<BYTE>>{expected});
}

// The case name becomes the test's suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SystemSetupOptions,
                         ::testing::Values(OptionsCase{"AllOff", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 0, 0},
                                           OptionsCase{"AllOn", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 60, 20, 20}, 1, 1},
                                           OptionsCase{"Mixed", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 30, 5, 7}, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemSetupTest, TheVersionsShowOnceReadAndPicturesAreWritten)
{
    // The language is a global, so it is set before each dialog is built and put back to 0 after
    // the loop; the message checks in other tests compare with entry 0.
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CSystemSetupDlg dlg;
        dlg.m_nCleaningMode = 1;
        dlg.m_nHeadCleaningInterval = 30;
        EXPECT_EQ(Run(dlg,
                      [&](CDialog& d) {
                          // Cancel being usable does not prove the read succeeded; OK does, so the
                          // texts are compared after this wait.
                          ASSERT_TRUE(linktest::RunUntil([&] { return Enabled(d, IDOK); }));
                          EXPECT_EQ(Text(d, IDC_FIRMWARE_VERSION), "PX-7362 SIMULATOR 1.00  ");
                          EXPECT_EQ(Text(d, IDC_HARDWARE_VERSION), "1.0.0.0");
                          pt::RenderToPng(d, pt::OutputFolder() + "/system_setup_" + (nLanguage == 0 ? "en" : "ko")
                                                 + ".png");
                          pt::Click(d, IDCANCEL);
                      }),
                  IDCANCEL);
    }
    g_nLanguage = 0;
    // Counts over both rounds: a cancelled dialog sends no options.
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_MACHINE_OPTIONS), 0);
}

TEST_F(SystemSetupTest, AFailedVersionReadLeavesOnlyCancel)
{
    for (const WORD wRegister : {REG_FIRMWARE_VERSION, REG_HW_FPGA_VERSION}) {
        // Drops the fault of the previous round. Otherwise the firmware read would fail again in
        // the second round and the hardware version read would not be tested by itself.
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
        AddFault({SimReplyFault::NoReply, wRegister, sim::kCmdRead, -1});
        CSystemSetupDlg dlg;
        EXPECT_EQ(Run(dlg,
                      [&](CDialog& d) {
                          EXPECT_FALSE(Enabled(d, IDOK));
                          // Stays empty in both rounds, whichever of the two reads got no reply.
                          EXPECT_EQ(Text(d, IDC_HARDWARE_VERSION), "");
                          pt::Click(d, IDCANCEL);
                      }),
                  IDCANCEL);
    }
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_MACHINE_OPTIONS), 0);
}

TEST_F(SystemSetupTest, TheVersionsWaitForAPendingTransaction)
{
    // Set before opening, so the dialog finds the protocol busy from the start. Run is not used
    // because it waits for Cancel before calling act, and here the flag has to be cleared first.
    protocol.m_bBusy = 1;
    CSystemSetupDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        linktest::RunFor(150);
        // No read may go out while the flag is set; clearing it must be enough to start the read
        // without any click.
        EXPECT_EQ(Requests(sim::kCmdRead, REG_FIRMWARE_VERSION), 0);
        protocol.m_bBusy = 0;
        ASSERT_TRUE(linktest::RunUntil([&] { return Enabled(d, IDOK); }));
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SystemSetupTest, ARefusedOptionsWriteEndsWithCancelAfterItsMessage)
{
    AddFault({SimReplyFault::NoReply, REG_MACHINE_OPTIONS, sim::kCmdWrite, -1});
    CSystemSetupDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      ASSERT_TRUE(linktest::RunUntil([&] { return Enabled(d, IDOK); }));
                      // Both buttons go off as soon as OK is clicked, while the write is still
                      // open. The callback then returns without another click, so the dialog has
                      // to end by itself, with IDCANCEL, once the write has failed.
                      pt::Click(d, IDOK);
                      EXPECT_FALSE(Enabled(d, IDOK));
                      EXPECT_FALSE(Enabled(d, IDCANCEL));
                  }),
              IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strPleaseRetrySystemSet[0]});
}

TEST_F(SystemSetupTest, TheButtonsDecideByTheirTextAndTheModeCycles)
{
    CSystemSetupDlg dlg;
    dlg.m_nWinderMode = 1;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      EXPECT_EQ(Text(d, IDC_TAKE_UP_MODE), "ON");
                      pt::Click(d, IDC_TAKE_UP_MODE);
                      EXPECT_EQ(Text(d, IDC_TAKE_UP_MODE), "OFF");
                      EXPECT_EQ(dlg.m_nWinderMode, 0);
                      // A text that is neither "CW" nor "CCW" turns into "CW".
                      d.SetDlgItemText(IDC_FRONT_DIRECTION, "?");
                      // Set to 1 so that the 0 expected after the click is a visible change.
                      dlg.m_nWinderDirection = 1;
                      pt::Click(d, IDC_FRONT_DIRECTION);
                      EXPECT_EQ(Text(d, IDC_FRONT_DIRECTION), "CW");
                      EXPECT_EQ(dlg.m_nWinderDirection, 0);
                      // Each text is taken before its click, so four entries show the full cycle
                      // and its return to "OFF". The fourth click moves on once more, unchecked.
                      std::vector<CString> modes;
                      for (int k = 0; k < 4; ++k) {
                          modes.push_back(Text(d, IDC_CLEANING_MODE));
                          pt::Click(d, IDC_CLEANING_MODE);
                      }
                      EXPECT_EQ(modes, (std::vector<CString>{"OFF", "Cleaning", "Wiping", "OFF"}));
                      // The collision sensor button edits the copy named m_nWingSensorOnOff.
                      pt::Click(d, IDC_COLLISION_SENSOR);
                      EXPECT_EQ(dlg.m_nWingSensorOnOff, 1);
                      pt::Click(d, IDC_WRINKLE_SENSOR);
                      EXPECT_EQ(dlg.m_nWrinkleSensorOnOff, 1);
                      pt::Click(d, IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(SystemSetupTest, TheOpenerTakesTheCopiesBackOnlyAfterOkAndSavesEitherWay)
{
    screens.setting.m_nWrinkleSensorOnOff = 0;
    screens.ship.m_nHeaterOffTime = 5;
    // Cancel has to come first: it must leave the setting at 0, from which the OK round switches
    // it to 1. In the reverse order the setting would already be 1 when Cancel is checked.
    for (const UINT nButton : {IDCANCEL, IDOK}) {
        pt::OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(linktest::RunUntil([&] { return Enabled(d, IDOK); }));
            pt::Click(d, IDC_WRINKLE_SENSOR);
            pt::Click(d, nButton);
        });
        EXPECT_EQ(RunSystemSetup(), nButton == IDOK ? IDOK : IDCANCEL);
        EXPECT_EQ(screens.setting.m_nWrinkleSensorOnOff, nButton == IDOK ? 1 : 0);
        // An unedited value survives the trip into the dialog and back.
        EXPECT_EQ(screens.ship.m_nHeaterOffTime, 5);
    }
    // One save per round, but a single options write, from the OK round.
    EXPECT_EQ(screens.nSaves, 2);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_MACHINE_OPTIONS), 1);
}

TEST_F(SystemSetupTest, AFinishedFirmwareDownloadClosesTheProgramWithoutAsking)
{
    screens.bFirmwareDownloadEnds = TRUE;
    CSystemSetupDlg dlg;
    // The callback never clicks Cancel; the dialog closes itself after the download and still
    // returns IDCANCEL.
    EXPECT_EQ(Run(dlg, [&](CDialog& d) { pt::Click(d, IDC_FIRMWARE_UPDATE); }), IDCANCEL);
    EXPECT_EQ(screens.nFirmwareDownloads, 1);
    EXPECT_EQ(screens.nSaves, 1);
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strPleaseRunProgramAgain[0]});
    EXPECT_EQ(screens.closeRequests, std::vector<int>{0});
}

TEST_F(SystemSetupTest, FirmwareUpdateIsDisabledWhileThePrintTabPrints)
{
    // Set before opening, so the button must already be disabled when the version read has ended.
    screens.print.m_bPrintRunning = 1;
    CSystemSetupDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      EXPECT_FALSE(Enabled(d, IDC_FIRMWARE_UPDATE));
                      pt::Click(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(screens.nFirmwareDownloads, 0);
}

} // namespace
