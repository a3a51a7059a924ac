// The test page and the equipment test page against the simulated controller: the take-up
// buttons held and released (also while the link is busy), the belt test's settings, the
// dialogs the buttons open, and the self tests' loop with its log lines and result boxes.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "input_test.h"
#include "link/register_map.h"
#include "platform/pci_dio14_sim.h"
#include "platform/test_seam.h"
#include "print/engine/print_interface.h"
#include "screens/head/head_temp_volt_disp_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/head/ink_pump_test_dlg.h"
#include "screens/head/jet_test_dlg.h"
#include "screens/machine/belt_test_dlg.h"
#include "screens/machine/cleaning_test_dlg.h"
#include "screens/machine/dio_status_dlg.h"
#include "screens/machine/shutter_test_dlg.h"
#include "screens/machine/takeup_wait_dlg.h"
#include "screens/test_pages/equipment_test_tab.h"
#include "screens/test_pages/test_tab.h"
#include "screens/machine/wait_dlg.h"
#include "screens/support/page_test.h"
#include "screens/support/test_screen_host.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"

#include <QTimer>

namespace {

namespace pt = platform::test;
using linktest::RunUntil;
using V = std::vector<BYTE>;

// Drives the test page and the equipment test page by mouse and clicks, and checks the register
// writes, the dialogs opened, the message boxes and the log lines that result. The fixture
// connects the link before a page is opened, and the page's own steps then send what a press or
// release has asked for, so tests wait with RunUntil instead of reading at once. Dialogs are
// answered by handlers that must be queued before the click that opens them. Faults added to the
// simulated controller stand for lost or late replies.
constexpr BYTE W = sim::kCmdWrite;
// A button's index here is also the motor code it sends in the second payload byte, from 0 to 3.
// Code 4 in the same place is the stop.
constexpr UINT kTakeupButtons[] = {1008, 1009, 1010, 1011};
constexpr UINT IDC_BELT_TEST = 1006;
// The link sends a request up to seven times before giving up. A fault with this count therefore
// fails exactly one transaction and lets the next one through.
constexpr int kOneTransaction = 7;

class TestPagesTest : public screentest::PageTest<screentest::LinkDialogTest> {
protected:
    // Interface 1 is the card, which the self tests name PCI in their titles. It is a global, as
    // is the simulated card, so both are set before a page is opened.
    TestPagesTest()
    {
        g_nPrintInterface = 1;
        CSimulatedPciDio14::Instance().Reset();
        ConnectLinkAfresh();
    }
    // The language, the interface and the simulated card outlive the fixture. Tests change them
    // freely and rely on this to put them back, even after a failed ASSERT.
    ~TestPagesTest() override
    {
        g_nPrintInterface = 0;
        g_nLanguage = 0;
        CSimulatedPciDio14::Instance().Reset();
    }
    // The dialogs a click opens, each answered by its entry of answers in turn.
    std::vector<UINT> ClickOpening(CWnd& w, UINT nID, const std::vector<std::function<void(CDialog&)>>& answers)
    {
        // Answers are used up in the order in which the dialogs open, including a dialog opened
        // from within another one.
        for (const auto& answer : answers)
            pt::OnNextModal(answer);
        // Drops the record of dialogs opened earlier, so that the list returned holds only what
        // this click opened.
        pt::TakeOpenedModals();
        pt::Click(w, nID);
        return pt::TakeOpenedModals();
    }
    std::vector<V> WinderWrites() { return Written(REG_WINDER_MOTOR); }

    screentest::CTestScreenHost screens;
};

TEST_F(TestPagesTest, EachTakeUpButtonRunsItsMotorWhileHeldAndAReleaseAnywhereStopsIt)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    pt::TakeOpenedModals();
    for (int nCode = 0; nCode < 4; ++nCode) {
        SCOPED_TRACE(nCode);
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        // The button is held, not clicked: the start goes out while it is down, and the stop only
        // after the release.
        pt::MouseDown(tab, kTakeupButtons[nCode]);
        ASSERT_TRUE(RunUntil([&] { return WinderWrites().size() == 1; }));
        EXPECT_EQ(tab.m_bTakeupRunning, 1);
        // Released over another button.
        pt::MouseUp(tab, IDC_BELT_TEST);
        ASSERT_TRUE(RunUntil([&] { return WinderWrites().size() == 2; }));
        // For the third button, for example, the pair is {0, 2, 0, 0} to start and {0, 4, 0, 0} to
        // stop.
        EXPECT_EQ(WinderWrites(), (std::vector<V>{{0, static_cast<BYTE>(nCode), 0, 0}, {0, 4, 0, 0}}));
        EXPECT_EQ(tab.m_bTakeupRunning, 0);
    }
    EXPECT_TRUE(pt::TakeOpenedModals().empty()) << "a press opens nothing";
}

TEST_F(TestPagesTest, AReleaseWhileTheLinkIsBusyNeverStopsBeforeItsStart)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    // The busy flag is set by hand, so that press and release both happen before either can be
    // sent.
    protocol.m_bBusy = 1;
    pt::MouseDown(tab, 1010);
    pt::MouseUp(tab, 1010);
    // Long enough for the page's steps to run several times and find the link busy.
    linktest::RunFor(100);
    EXPECT_TRUE(WinderWrites().empty()) << "both wait for the link";
    protocol.m_bBusy = 0;
    ASSERT_TRUE(RunUntil([&] { return WinderWrites().size() == 2; }));
    // Both requests are kept and go out in their order once the link is free. A stop sent first
    // would leave the motor running with the button already up.
    EXPECT_EQ(WinderWrites(), (std::vector<V>{{0, 2, 0, 0}, {0, 4, 0, 0}}));
    EXPECT_EQ(tab.m_bHoldCwRear, 0);
}

TEST_F(TestPagesTest, AReleaseDuringTheStartWriteIsSentAfterIt)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    // The reply to the start is held back for 150 ms, which keeps that transaction open long
    // enough for the release to fall inside it.
    AddFault({SimReplyFault::LateReply, REG_WINDER_MOTOR, W, 1, 150});
    // Released from inside the pending start write.
    QTimer poll;
    bool bReleased = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polled every 5 ms. A busy link means that the start is under way, and the flag makes
        // sure the release is given only once.
        if (bReleased || protocol.m_bBusy != 1)
            return;
        bReleased = true;
        pt::MouseUp(tab, 1009);
    });
    poll.start(5);
    pt::MouseDown(tab, 1009);
    ASSERT_TRUE(RunUntil([&] { return bReleased; }));
    // A write is counted when it arrives, before its reply is dealt with. Waiting for the link to
    // be free as well lets the page finish the stop and clear its running mark.
    ASSERT_TRUE(RunUntil([&] { return WinderWrites().size() == 2 && protocol.m_bBusy == 0; }));
    EXPECT_EQ(WinderWrites(), (std::vector<V>{{0, 1, 0, 0}, {0, 4, 0, 0}}));
    EXPECT_EQ(tab.m_bTakeupRunning, 0);
}

TEST_F(TestPagesTest, WithTheWinderModeOnTheTakeUpButtonsAreDisabledAndAPressStartsNothing)
{
    // Set before the page is opened, so that the page comes up with its take-up buttons already
    // disabled.
    screens.setting.m_nWinderMode = 1;
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    for (const UINT nID : kTakeupButtons)
        EXPECT_FALSE(tab.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
    pt::MouseDown(tab, 1008);
    pt::MouseUp(tab, 1008);
    // Gives the page time to send something, since checking straight after the press would pass
    // even if a start were still to come.
    linktest::RunFor(150);
    EXPECT_TRUE(WinderWrites().empty());
    // The ignored press must not leave its hold mark behind either, or a later step could take it
    // for a held button.
    EXPECT_EQ(tab.m_bHoldCwFront, 0);
}

TEST_F(TestPagesTest, ARefusedStopIsReportedAndTheMotorStaysMarkedRunning)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    pt::MouseDown(tab, 1011);
    // The start has to be finished before the fault goes in, or the fault would be spent on the
    // start and the stop would succeed.
    ASSERT_TRUE(RunUntil([&] { return !WinderWrites().empty() && protocol.m_bBusy == 0; }));
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    AddFault({SimReplyFault::NoReply, REG_WINDER_MOTOR, W, kOneTransaction});
    pt::MouseUp(tab, 1011);
    ASSERT_TRUE(RunUntil([&] { return !boxes.texts.empty(); }, 5000));
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Take-up : Stop Fail"});
    // Without a reply nobody knows whether the motor stopped, so it goes on counting as running.
    EXPECT_EQ(tab.m_bTakeupRunning, 1);
    EXPECT_EQ(screens.logLines, std::vector<CString>{"Take-up : Stop Fail.\n"});
}

TEST_F(TestPagesTest, TheBeltTestTakesItsSettingsAndGivesThemBackOnlyAfterOk)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    screens.setting.m_nBeltTestSpeed = 20;
    screens.setting.m_nBeltTestDirection = 0;
    // Cancel comes first on purpose. It must leave speed 20 and direction 0 untouched, and the OK
    // round then starts from the same values and ends with 35 and 1.
    for (const UINT nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        const std::vector<UINT> opened = ClickOpening(tab, IDC_BELT_TEST, {[&](CDialog& d) {
                                                          CString strSpeed;
                                                          d.GetDlgItemText(1004, strSpeed);
                                                          EXPECT_EQ(strSpeed, "20");
                                                          // Queued here because the keypad opens only from the
                                                          // click on the speed, inside the belt dialog.
                                                          pt::OnNextModal([](CDialog& pad) {
                                                              inputtest::PressPadKey(pad, "CLR");
                                                              inputtest::PressPadKey(pad, "3");
                                                              inputtest::PressPadKey(pad, "5");
                                                              inputtest::PressPadKey(pad, "OK");
                                                          });
                                                          pt::Click(d, 1004);
                                                          pt::Click(d, 1003);
                                                          pt::Click(d, nEnd);
                                                      }});
        // The belt dialog is listed before the keypad it opened, and one list covers both levels.
        EXPECT_EQ(opened, (std::vector<UINT>{IDD_BELT_TEST_DLG, IDD_KEYPAD_MULTI_DLG}));
        EXPECT_EQ(screens.setting.m_nBeltTestSpeed, nEnd == IDOK ? 35 : 20);
        EXPECT_EQ(screens.setting.m_nBeltTestDirection, nEnd == IDOK ? 1 : 0);
    }
    EXPECT_EQ(screens.nSaves, 0) << "saved with the next saving of the settings";
}

TEST_F(TestPagesTest, TheTestPageOpensTheJetTestTheShutterTestAndTheHeadTemperatures)
{
    CTestTab& tab = OpenPage<CTestTab>(IDD_TEST_TAB);
    EXPECT_EQ(ClickOpening(tab, 1285, {[](CDialog& d) { pt::Click(d, IDOK); }}), std::vector<UINT>{IDD_JET_TEST_DLG});
    EXPECT_EQ(ClickOpening(tab, 1005, {[](CDialog& d) {
                               // Cancel is not available until the shutter dialog has done its
                               // first closing write, so a click before that would be lost.
                               ASSERT_TRUE(RunUntil([&] { return d.GetDlgItem(IDCANCEL)->IsWindowEnabled(); }));
                               pt::Click(d, IDCANCEL);
                           }}),
              std::vector<UINT>{IDD_SHUTTER_TEST_DLG});
    EXPECT_EQ(ClickOpening(tab, 1007, {[](CDialog& d) { pt::Click(d, IDOK); }}),
              std::vector<UINT>{IDD_HEAD_TEMP_VOLT_DISP_DLG});
}

TEST_F(TestPagesTest, PagePicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        // The pages are opened again for each language after it is set, so their texts are built
        // in that language. The fixture's destructor sets it back.
        g_nLanguage = nLanguage;
        const std::string suffix = nLanguage == 0 ? "en" : "ko";
        EXPECT_TRUE(
            pt::RenderToPng(OpenPage<CTestTab>(IDD_TEST_TAB), pt::OutputFolder() + "/test_tab_" + suffix + ".png"));
        EXPECT_TRUE(pt::RenderToPng(OpenPage<CEquipmentTestTab>(IDD_EQUIPMENT_TEST_TAB),
                                    pt::OutputFolder() + "/equipment_test_tab_" + suffix + ".png"));
    }
}

// The page is opened in the initializer list, which runs after the base constructor, so the link
// and the print interface are ready by then. A test that changes the interface does so with the
// page already open.
class EquipmentTestTabTest : public TestPagesTest {
protected:
    EquipmentTestTabTest() : tab(OpenPage<CEquipmentTestTab>(IDD_EQUIPMENT_TEST_TAB)) {}

    // Runs the test's button; the wait dialogs run by themselves, the boxes are answered.
    // Returns each wait dialog's title and each box's text, in order.
    std::vector<CString> RunSelfTest(UINT nID, const std::function<void(CSimMachine&)>& afterFirstBox = {},
                                     int nBoxes = 8)
    {
        std::vector<CString> shown;
        // More answers are queued than a run needs: the longest one here shows five dialogs. The
        // unused ones are removed after the click, or they would answer dialogs opened later.
        for (int k = 0; k < nBoxes; ++k) {
            // The list can be captured by reference because the click returns only after the whole
            // run has ended, while it is still in scope.
            pt::OnNextModal([&shown, afterFirstBox, this](CDialog& d) {
                CString strTitle;
                d.GetWindowText(strTitle);
                // Result boxes and wait dialogs come through the same handler and are told apart
                // by template. A box is recorded by its message and closed with OK, while a wait
                // dialog is recorded by its title and left to end by itself.
                if (d.GetTemplateID() == IDD_MESSAGE_DLG) {
                    auto& box = static_cast<CMessageDlg&>(d);
                    shown.push_back(box.m_strMessage);
                    EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                    // The first entry is the title of the first wait dialog, so the second one is
                    // the first box. The change is made before OK is clicked and is thus in place
                    // when the check that follows the box begins.
                    if (afterFirstBox && shown.size() == 2)
                        Machine(afterFirstBox);
                    pt::Click(d, IDOK);
                } else {
                    shown.push_back(strTitle);
                }
            });
        }
        pt::Click(tab, nID);
        pt::ClearModalAnswers();
        return shown;
    }

    CEquipmentTestTab& tab;
};

TEST_F(EquipmentTestTabTest, APassingSdramTestLogsRunAndOkAndShowsOneBox)
{
    EXPECT_EQ(RunSelfTest(1818), (std::vector<CString>{"Wait... (SDRAM Test)", "\r\n\r\n SDRAM Test OK "}));
    EXPECT_EQ(screens.logLines, (std::vector<CString>{"SDRAM Test : RUN.\n", "SDRAM Test : OK.\n"}));
}

TEST_F(EquipmentTestTabTest, AFailingSdramTestEndsWhenItsCheckFindsItFinished)
{
    // For this test {0, 0} reads as a failure and {0, 1} as a pass. A controller left alone
    // passes, as the test before this one shows.
    Machine([](CSimMachine& m) { m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 0}); });
    // The third entry is the check after the failure box. It finds the test finished, so the loop
    // ends without another run, box or log line.
    EXPECT_EQ(RunSelfTest(1818),
              (std::vector<CString>{"Wait... (SDRAM Test)", "\r\n\r\n SDRAM Test Fail ", "Wait... (SDRAM Test)"}));
    EXPECT_EQ(screens.logLines, (std::vector<CString>{"SDRAM Test : RUN.\n", "SDRAM Test : Fail.\n"}));
}

TEST_F(EquipmentTestTabTest, AFailingTestWhoseCheckFailsRunsAgainWithoutANewRunLine)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    Machine([](CSimMachine& m) { m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 0}); });
    // Behind the first box: the check gets no reply, and the second run passes.
    const auto script = [](CSimMachine& m) {
        // The fault lasts for one transaction, so it is used up by the check. The second run can
        // then read its result, which the next line turns into a pass.
        m.Faults().Add({SimReplyFault::NoReply, REG_SDRAM_TEST_RESULT, sim::kCmdRead, kOneTransaction});
        m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 1});
    };
    // In order: the first run, its failure box, the check that gets no reply, the second run and
    // its box. The log gains only the OK line for the second run.
    EXPECT_EQ(RunSelfTest(1818, script),
              (std::vector<CString>{"Wait... (SDRAM Test)", "\r\n\r\n SDRAM Test Fail ", "Wait... (SDRAM Test)",
                                    "Wait... (SDRAM Test)", "\r\n\r\n SDRAM Test OK "}));
    EXPECT_EQ(screens.logLines,
              (std::vector<CString>{"SDRAM Test : RUN.\n", "SDRAM Test : Fail.\n", "SDRAM Test : OK.\n"}));
}

TEST_F(EquipmentTestTabTest, OnUsbTheDataTestAndItsBoxesNameUsbWhileTheLogAndTheCheckNamePci)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    // Interface 2 makes the test and its box say USB. The log lines and the title of the check
    // keep saying PCI, and the expectations below hold them to that.
    g_nPrintInterface = 2;
    // The path cannot be prepared: the test fails at once; its check finds it finished.
    Machine([](CSimMachine& m) {
        m.Faults().Add({SimReplyFault::NoReply, REG_DATA_PATH_INIT, W, kOneTransaction});
        m.Registers().Write(REG_DATA_TEST_RESULT, {1, 0});
    });
    EXPECT_EQ(RunSelfTest(1819), (std::vector<CString>{"Wait... (USB Data Test)", "\r\n\r\n USB Data Test Fail ",
                                                       "Wait... (PCI Data Test)"}));
    EXPECT_EQ(screens.logLines, (std::vector<CString>{"PCI Data Test : RUN.\n", "PCI Data Test : Fail.\n"}));
}

TEST_F(EquipmentTestTabTest, TheDataTestOverTheCardPasses)
{
    // The fixture has already chosen the card, so the titles say PCI. A pass ends after its box
    // with no check behind it, which is why only two entries are expected.
    EXPECT_EQ(RunSelfTest(1819), (std::vector<CString>{"Wait... (PCI Data Test)", "\r\n\r\n PCI Data Test OK "}));
}

TEST_F(EquipmentTestTabTest, TheOutputButtonsRunTheirModesAndTheWinderButtonsAreNeverVisible)
{
    // Control numbers are reused between the pages: 1008, 1009 and 1011 are working take-up
    // buttons on the test page but stay hidden on this one.
    for (const UINT nID : {1008u, 1009u, 1011u, 1012u})
        EXPECT_FALSE(tab.GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
    const std::pair<UINT, int> buttons[] = {{1013, TAKEUP_LAMP_RED},
                                            {1014, TAKEUP_LAMP_ORANGE},
                                            {1015, TAKEUP_LAMP_BLUE},
                                            {1016, TAKEUP_LAMP_GREEN},
                                            {1017, TAKEUP_BUZZER}};
    for (const auto& [nID, nMode] : buttons) {
        int nModeSeen = 0;
        EXPECT_EQ(ClickOpening(tab, nID, {[&](CDialog& d) {
                                   // The mode is read while the dialog is still open. The cast
                                   // relies on the take-up dialog being the one opened, which the
                                   // returned template id confirms.
                                   nModeSeen = static_cast<CTakeupWaitDlg&>(d).m_nMode;
                                   // Button 1655 ends the output but is offered only after the
                                   // dialog has switched it on.
                                   ASSERT_TRUE(RunUntil([&] { return d.GetDlgItem(1655)->IsWindowEnabled(); }));
                                   pt::Click(d, 1655);
                               }}),
                  std::vector<UINT>{IDD_TAKEUP_WAIT_DLG});
        EXPECT_EQ(nModeSeen, nMode) << nID;
    }
    // Switching an output off normally shows no message, so an empty list means that none of the
    // five stops was reported as failed.
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(EquipmentTestTabTest, AnOutputLeftOnIsReported)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    // With a count of -1 the fault also covers the write that switches the lamp on. Even so,
    // exactly one message is expected, the one about the stop.
    AddFault({SimReplyFault::NoReply, REG_TOWER_LAMP, W, -1});
    ClickOpening(tab, 1013, {[&](CDialog& d) {
                     // The button appears only after the first write has run out of tries, hence
                     // the longer limit.
                     ASSERT_TRUE(RunUntil([&] { return d.GetDlgItem(1655)->IsWindowEnabled(); }, 5000));
                     pt::Click(d, 1655);
                 }});
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Lamp RED : Stop Fail"});
}

TEST_F(EquipmentTestTabTest, TheOtherButtonsOpenTheirDialogs)
{
    // Pairs of the button clicked and the template of the one dialog it must open.
    const std::pair<UINT, UINT> buttons[]
        = {{1019, IDD_CLEANING_TEST_DLG}, {1020, IDD_DIO_STATUS_DLG},    {1007, IDD_HEAD_TEMP_VOLT_DISP_DLG},
           {1285, IDD_JET_TEST_DLG},      {1018, IDD_INK_PUMP_TEST_DLG}, {1291, IDD_HEAD_UP_DN_WAIT_DLG}};
    for (const auto& [nID, nDialog] : buttons) {
        EXPECT_EQ(ClickOpening(tab, nID, {[](CDialog& d) {
                                   // The lift ends by itself; the others once OK is offered.
                                   if (d.GetTemplateID() == IDD_HEAD_UP_DN_WAIT_DLG)
                                       return;
                                   // Some of these dialogs enable OK only after their first
                                   // exchange with the controller, so the click waits for it.
                                   ASSERT_TRUE(RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }));
                                   pt::Click(d, IDOK);
                               }}),
                  std::vector<UINT>{nDialog})
            << nID;
    }
}

} // namespace
