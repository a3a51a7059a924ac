// The main dialog in-process against the simulated controller: the power-on cleaning of the
// first bring-up, and the close with its confirmation and power-down cleanings.

#include "app/helmo_dlg.h"
#include "frame.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "platform/installation.h"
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
#include "ui/input/message_dlg.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <map>

namespace {

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        platform::test::ClearModalAnswers();
        platform::test::TakeOpenedModals();
        platform::test::TakeUnansweredModals();
        SimConfig config;
        config.timings.actionDelayMs = 30;
        std::string error;
        ASSERT_TRUE(sim.StartOnFreePortOffset(config, 25, &error)) << error;
        CInstallationSettings::Instance().SetString("ControllerAddress", "127.0.0.1");
        CInstallationSettings::Instance().SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
        // Whatever model is stored, the console is the PX-7362.
        StoreDword("Model Name", 5);
        for (const char* pszName : {"Head Cleaning At Power On", "Head Cleaning At Power Down",
                                    "Belt Cleanning At Power Down"})
            StoreDword(pszName, 1);
    }
    void TearDown() override
    {
        platform::test::ClearModalAnswers();
        g_guiSocket.HardClose();
        g_guiSocket.m_bAutoConnect = 1;
        g_guiSocket.m_bPeerClosed = 0;
        g_pciSocket.HardClose();
        g_pLinkHost = nullptr;
        g_pMainDlg = nullptr;
        sim.Stop();
    }

    static void StoreDword(const char* pszName, int nValue)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &hKey, nullptr),
                  ERROR_SUCCESS);
        const auto v = static_cast<DWORD>(nValue);
        const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
        RegSetValueEx(hKey, pszName, 0, REG_DWORD, bytes, 4);
        RegCloseKey(hKey);
    }

    // Runs the main dialog; once the link runs and no other dialog is open, onRunning acts.
    // Message boxes are answered with OK, the exit question as bConfirmExit says.
    void RunMainDialog(std::function<void(CHelmoDlg&)> onRunning)
    {
        for (int i = 0; i < 32; ++i)
            platform::test::OnNextModal([this](CDialog& d) { OnModal(d); });
        QTimer watch;
        bool bActed = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (bActed || !g_pMainDlg || g_pMainDlg->m_bLinkRun != 1 || platform::test::ActiveModal() != g_pMainDlg)
                return;
            bActed = true;
            onRunning(*g_pMainDlg);
        });
        watch.start(20);
        CHelmoDlg dlg;
        AfxGetApp()->m_pMainWnd = &dlg;
        dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
        EXPECT_TRUE(bActed) << "the link never ran";
    }
    void OnModal(CDialog& d)
    {
        opened.push_back(d.GetTemplateID());
        if (d.GetTemplateID() == 0)
            platform::test::Click(d, IDOK);
        else if (d.GetTemplateID() == IDD_MESSAGE_DLG)
            platform::test::Click(d, bConfirmExit ? IDOK : IDCANCEL);
    }
    int Writes(WORD address)
    {
        return sim.WithMachine([&](CSimMachine& m) { return m.CountRequests(sim::kCmdWrite, address); });
    }
    // The template ids opened after the first one given.
    std::vector<UINT> OpenedAfter(UINT nID) const
    {
        for (std::size_t i = 0; i < opened.size(); ++i)
            if (opened[i] == nID)
                return std::vector<UINT>(opened.begin() + static_cast<std::ptrdiff_t>(i) + 1, opened.end());
        return {};
    }

    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    std::vector<UINT> opened;
    bool bConfirmExit = true;
};

TEST_F(MainDialogTest, AConfirmedCloseRunsEachPowerDownCleaningOnce)
{
    RunMainDialog([](CHelmoDlg& d) { platform::test::Click(d, IDC_EXIT_BUTTON); });
    // The power-on cleaning of the first bring-up, then the close.
    EXPECT_EQ(OpenedAfter(IDD_FW_RESPONSE_WAIT_DLG).front(), IDD_INIT_DATA_LOAD_SAVE_DLG);
    EXPECT_EQ(OpenedAfter(IDD_FW_RESPONSE_WAIT_DLG),
              (std::vector<UINT>{IDD_INIT_DATA_LOAD_SAVE_DLG, IDD_CLEANING_WAIT_DLG, IDD_MESSAGE_DLG,
                                 IDD_CLEANING_WAIT_DLG, IDD_BELT_CLEAN_AT_POWER_DOWN_WAIT_DLG}));
    EXPECT_EQ(Writes(REG_CLEANING_START), 2);
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START), 1);
    EXPECT_FALSE(UsbSenderRunning()) << "the USB sender is stopped with the main dialog";
}

TEST_F(MainDialogTest, ACloseThatDoesNotAskRunsNoCleaning)
{
    CString strTitle;
    bool bUsbBound = false;
    RunMainDialog([&](CHelmoDlg& d) {
        d.GetWindowText(strTitle);
        // A USB device that arrives is announced to the main window and bound.
        CUsbSimBus::Instance().Plug();
        bUsbBound = platform::WaitUntil([] { return g_pEpBulkOut.load() != nullptr; }, 3000);
        d.CloseProgram(0);
    });
    CUsbSimBus::Instance().UnplugAll();
    EXPECT_EQ(strTitle, "PX-7362, Ver 0.0.4.0");
    EXPECT_TRUE(bUsbBound);
    EXPECT_EQ(OpenedAfter(IDD_CLEANING_WAIT_DLG), std::vector<UINT>{});
    EXPECT_EQ(Writes(REG_CLEANING_START), 1);
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START), 0);
}

TEST_F(MainDialogTest, EnterEscapeAndADeclinedCloseLeaveTheConsoleOpen)
{
    bConfirmExit = false;
    bool bStillOpen = false;
    RunMainDialog([&](CHelmoDlg& d) {
        platform::test::PressKey(d, VK_ESCAPE);
        platform::test::PressKey(d, VK_RETURN);
        platform::test::Click(d, IDC_EXIT_BUTTON);
        QTimer::singleShot(200, [&] {
            bStillOpen = !platform::test::EndRequested(*g_pMainDlg) && g_pMainDlg->m_bLinkRun == 1;
            g_pMainDlg->CloseProgram(0);
        });
    });
    EXPECT_TRUE(bStillOpen);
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
                    if (nRuns == 3)
                        out.push_back(r);
                    nRuns += r.command == sim::kCmdWrite && r.address == REG_FIRMWARE_RUN;
                }
                return out;
            });
        };
        platform::WaitUntil(
            [&] {
                return Writes(REG_FIRMWARE_RUN) == 3 && platform::test::ActiveModal() == g_pMainDlg &&
                       !requestsAfterThirdRun().empty();
            },
            5000);
        after = requestsAfterThirdRun();
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_FIRMWARE_RUN), 3);
    EXPECT_EQ(Writes(REG_FW_HANDSHAKE_SEND), 1) << "no handshake without a new connection";
    EXPECT_EQ(Writes(REG_CLEANING_START), 1) << "the power-on cleaning belongs to the first bring-up only";
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().command, sim::kCmdStatus);
    EXPECT_EQ(after.front().address, REG_STATUS_BLOCK) << "the polling starts again at the first block";
}

} // namespace
