// The main dialog in-process against the simulated controller: the power-on cleaning of the
// first bring-up, and the close with its confirmation and power-down cleanings.

#include "main_dialog_fixture.h"

#include "screens/shell/about_dlg.h"
#include "app/helmo_dlg.h"
#include "frame.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "platform/installation.h"
#include "platform/menu.h"
#include "platform/message_loop.h"
#include "platform/usb_sim_bus.h"
#include "platform/registry.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "platform/win_app.h"
#include "print/engine/usb_link.h"
#include "screens/machine/belt_clean_at_power_down_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/fw_response_wait_dlg.h"
#include "screens/machine/init_data_load_save_dlg.h"
#include "sim_controller.h"
#include "support/temp_dir.h"
#include "screens/input/message_dlg.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <functional>
#include <linux/capability.h>
#include <map>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// This thread as a normal user's: at normal priority (a thread already raised would "raise" to
// where it is), without CAP_SYS_NICE and with a nice limit that allows no raise. Put back at
// the end of the scope.
class WithoutTheRightToRaisePriority {
public:
    // The old limit and capabilities are saved before anything is lowered, since the destructor
    // puts them back from these members. Only the soft limit becomes 0; the hard limit stays, so
    // raising the soft one again needs no privilege. With a soft limit of 0 no nice value can be
    // lowered without the capability.
    WithoutTheRightToRaisePriority()
    {
        getrlimit(RLIMIT_NICE, &m_limit);
        rlimit none = m_limit;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_NICE, &none);
        syscall(SYS_capget, &m_header, m_caps);
        __user_cap_data_struct dropped[2] = {m_caps[0], m_caps[1]};
        // CAP_SYS_NICE is capability 23, so the macros pick word 0 and the mask 1 << 23. Only the
        // effective bit goes; the permitted bit stays, and without it the thread could not take
        // the capability back.
        dropped[CAP_TO_INDEX(CAP_SYS_NICE)].effective &= ~CAP_TO_MASK(CAP_SYS_NICE);
        syscall(SYS_capset, &m_header, dropped);
        // Comes last, and still works for a raised thread: going from nice -5 to 0, say, lowers
        // the priority and needs no right.
        setpriority(PRIO_PROCESS, 0, 0);
    }
    ~WithoutTheRightToRaisePriority()
    {
        syscall(SYS_capset, &m_header, m_caps);
        setrlimit(RLIMIT_NICE, &m_limit);
    }
    WithoutTheRightToRaisePriority(const WithoutTheRightToRaisePriority&) = delete;
    WithoutTheRightToRaisePriority& operator=(const WithoutTheRightToRaisePriority&) = delete;

private:
    rlimit m_limit{};
    // Process id 0 means the calling thread. Version 3 of the interface passes 64 capabilities as
    // two 32-bit words, hence the arrays of two.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[2]{};
};

TEST_F(MainDialogTest, AStartWithoutTheRightToRaiseThePriorityShowsNoBoxAndLogsItOnce)
{
    const char* const pszError = "SetPriorityClass() error : 5";
    // The day's log may already hold this line from earlier runs, so the test compares counts
    // instead of expecting exactly one.
    const int nBefore = CountInLog(pszError);
    {
        WithoutTheRightToRaisePriority normalUser;
        // Checks the precondition: if this call succeeded, the dialog could raise its priority too
        // and the test would prove nothing.
        ASSERT_EQ(setpriority(PRIO_PROCESS, 0, -10), -1) << "the test could not take the right away";
        RunMainDialog([](CHelmoDlg& d) { d.CloseProgram(0); });
    }
    EXPECT_EQ(std::count(boxTexts.begin(), boxTexts.end(), CString(pszError)), 0);
    // When another process holds the log this one writes no lines, and the count could not grow.
    if (LogHeld()) {
        EXPECT_EQ(CountInLog(pszError), nBefore + 1);
    }
}

TEST_F(MainDialogTest, AConfirmedCloseRunsEachPowerDownCleaningOnce)
{
    // The exit question is answered with OK, as bConfirmExit is true by default, and the fixture's
    // SetUp has switched all three cleanings on.
    RunMainDialog([](CHelmoDlg& d) { platform::test::Click(d, IDC_EXIT_BUTTON); });
    // The power-on cleaning of the first bring-up, then the close.
    EXPECT_EQ(OpenedAfter(IDD_FW_RESPONSE_WAIT_DLG).front(), IDD_INIT_DATA_LOAD_SAVE_DLG);
    // The first cleaning dialog is the one at power on; the exit question comes before the two
    // power-down cleanings, so declining it can still prevent them.
    EXPECT_EQ(OpenedAfter(IDD_FW_RESPONSE_WAIT_DLG),
              (std::vector<UINT>{IDD_INIT_DATA_LOAD_SAVE_DLG, IDD_CLEANING_WAIT_DLG, IDD_MESSAGE_DLG,
                                 IDD_CLEANING_WAIT_DLG, IDD_BELT_CLEAN_AT_POWER_DOWN_WAIT_DLG}));
    // One start at power on and one at power down.
    EXPECT_EQ(Writes(REG_CLEANING_START), 2);
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START), 1);
    EXPECT_FALSE(g_usbLink.UsbSenderRunning()) << "the USB sender is stopped with the main dialog";
}

TEST_F(MainDialogTest, ACloseThatDoesNotAskRunsNoCleaning)
{
    CString strTitle;
    bool bUsbBound = false;
    RunMainDialog([&](CHelmoDlg& d) {
        d.GetWindowText(strTitle);
        // A USB device that arrives is announced to the main window and bound.
        CUsbSimBus::Instance().Plug();
        bUsbBound = platform::WaitUntil([] { return g_usbLink.EpBulkOut() != nullptr; }, 3000);
        d.CloseProgram(0);
    });
    // The bus is a single instance shared by the whole program, so a device left plugged in would
    // still be there for the next test.
    CUsbSimBus::Instance().UnplugAll();
    EXPECT_EQ(strTitle, "PX-7362, Ver 0.0.4.0");
    EXPECT_TRUE(bUsbBound);
    // An empty result also comes back when the id was never opened; the single cleaning start
    // checked next shows that the power-on cleaning did run.
    EXPECT_EQ(OpenedAfter(IDD_CLEANING_WAIT_DLG), std::vector<UINT>{});
    EXPECT_EQ(Writes(REG_CLEANING_START), 1);
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START), 0);
}

TEST_F(MainDialogTest, TheSystemMenuEndsWithTheAboutEntryThatOpensTheAboutBox)
{
    CString strAboutCaption;
    onModal = [&](CDialog& d) {
        if (d.GetTemplateID() != IDD_ABOUTBOX)
            return false;
        d.GetWindowText(strAboutCaption);
        platform::test::Click(d, IDOK);
        // Deferred to the event loop, so that the main dialog is closed after this handler has
        // returned and not from inside the about box's own handling.
        QTimer::singleShot(0, [] { g_pMainDlg->CloseProgram(0); });
        return true;
    };
    CString strItem;
    UINT nSeparatorState = 0;
    UINT nLastID = 0;
    bool bChosen = false;
    RunMainDialog([&](CHelmoDlg& d) {
        // The last two entries are read by position, so a shorter menu is skipped; the initial
        // zeros and empty string then fail the checks below.
        if (CMenu* pMenu = d.GetSystemMenu(FALSE); pMenu && pMenu->GetMenuItemCount() >= 2) {
            const int n = pMenu->GetMenuItemCount();
            nSeparatorState = pMenu->GetMenuState(static_cast<UINT>(n - 2), MF_BYPOSITION);
            nLastID = pMenu->GetMenuItemID(n - 1);
            pMenu->GetMenuString(static_cast<UINT>(n - 1), strItem, MF_BYPOSITION);
        }
        bChosen = platform::test::PressAltKey(d, VK_SPACE) && platform::test::ChoosePopupMenuItem(IDM_ABOUTBOX);
        // Without the about box nothing else would close the main dialog, and the run would not
        // return.
        if (!bChosen)
            d.CloseProgram(0);
    });
    EXPECT_EQ(nSeparatorState, MF_SEPARATOR);
    EXPECT_EQ(nLastID, IDM_ABOUTBOX);
    EXPECT_EQ(strItem, "&About ...");
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(strAboutCaption, "About PX-7362");
}

TEST_F(MainDialogTest, EnterEscapeAndADeclinedCloseLeaveTheConsoleOpen)
{
    bConfirmExit = false;
    bool bStillOpen = false;
    RunMainDialog([&](CHelmoDlg& d) {
        platform::test::PressKey(d, VK_ESCAPE);
        platform::test::PressKey(d, VK_RETURN);
        platform::test::Click(d, IDC_EXIT_BUTTON);
        // The delay gives a wrongly started close time to show. The captured flag is still alive
        // then, because RunMainDialog returns only after the dialog has ended.
        QTimer::singleShot(200, [&] {
            bStillOpen = !platform::test::EndRequested(*g_pMainDlg) && g_pMainDlg->m_bLinkRun == 1;
            g_pMainDlg->CloseProgram(0);
        });
    });
    EXPECT_TRUE(bStillOpen);
    // One question in all: it belongs to the Exit button, so Escape and Enter asked nothing.
    EXPECT_EQ(OpenedAfter(IDD_CLEANING_WAIT_DLG), std::vector<UINT>{IDD_MESSAGE_DLG});
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START), 0);
}

TEST_F(MainDialogTest, ABringUpWithoutANewConnectionSendsTheSettingsAgainAndCleansNoMore)
{
    // What follows the third firmware run: the requests after the bring-up of the home check.
    std::vector<SimRequest> after;
    RunMainDialog([&](CHelmoDlg& d) {
        ASSERT_EQ(Writes(REG_FIRMWARE_RUN), 2) << "the first connection downloads twice";
        d.PostMessage(WM_LINK_CONNECTED, 0, 0);
        auto requestsAfterThirdRun = [&] {
            return sim.WithMachine([](CSimMachine& m) {
                std::vector<SimRequest> out;
                int nRuns = 0;
                for (const SimRequest& r : m.Requests()) {
                    // Tested before the count goes up, so the third run's own write is left out:
                    // for run, run, run, status only the status request is collected.
                    if (nRuns == 3)
                        out.push_back(r);
                    nRuns += r.command == sim::kCmdWrite && r.address == REG_FIRMWARE_RUN;
                }
                return out;
            });
        };
        // The result is not checked here; after a timeout the run still closes and the checks
        // below report what is lacking.
        platform::WaitUntil(
            [&] {
                return Writes(REG_FIRMWARE_RUN) == 3 && platform::test::ActiveModal() == g_pMainDlg
                       && !requestsAfterThirdRun().empty();
            },
            5000);
        after = requestsAfterThirdRun();
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_FIRMWARE_RUN), 3);
    EXPECT_EQ(Writes(REG_FW_HANDSHAKE_SEND), 1) << "no handshake without a new connection";
    EXPECT_EQ(Writes(REG_CLEANING_START), 1) << "the power-on cleaning belongs to the first bring-up only";
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().command, sim::kCmdStatus);
    EXPECT_EQ(after.front().address, REG_STATUS_BLOCK) << "the polling starts again at the first block";
}

} // namespace
