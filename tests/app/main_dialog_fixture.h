#pragma once
// The main dialog in-process against the simulated controller: a simulator on a free port
// offset, the installation settings pointing at it, and the main dialog run modally with its
// dialogs answered; onRunning acts once the link runs.

#include "app/helmo_dlg.h"
#include "core/log_file.h"
#include "frame.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "platform/installation.h"
#include "platform/message_loop.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/test_seam.h"
#include "platform/win_app.h"
#include "sim_controller.h"
#include "support/run_log.h"
#include "support/registry_dword.h"
#include "support/temp_dir.h"
#include "support/dialog_text.h"
#include "screens/input/message_dlg.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using helmo_test::Text;

// The day's log is held by one process at a time; the test programs running beside this one
// may hold it, and then this process logs nothing.
inline bool LogHeld()
{
    return g_logFile.IsOpen();
}

inline int CountInLog(const std::string& line)
{
    const std::string text = helmo_test::RunLogText();
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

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
        StoreCleanings(1);
    }
    void TearDown() override
    {
        platform::test::ClearModalAnswers();
        ResetLinks();
        g_pLinkHost = nullptr;
        g_pMainDlg = nullptr;
        sim.Stop();
    }

    // The sockets as before a start, for the next run of the main dialog.
    static void ResetLinks()
    {
        g_guiSocket.HardClose();
        g_guiSocket.m_bAutoConnect = 1;
        g_guiSocket.m_bPeerClosed = 0;
        g_pciSocket.HardClose();
    }

    static void StoreDword(const char* pszName, int nValue) { helmo_test::StoreRegistryDword(pszName, nValue); }

    // The cleanings at power on and at the end: 1 runs them, 0 leaves them out.
    static void StoreCleanings(int nOn)
    {
        for (const char* pszName :
             {"Head Cleaning At Power On", "Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
            StoreDword(pszName, nOn);
    }

    // Runs the main dialog; once the link runs and no other dialog is open, onRunning acts.
    // Message boxes are answered with OK, the exit question as bConfirmExit says.
    void RunMainDialog(std::function<void(CHelmoDlg&)> onRunning)
    {
        CHelmoDlg dlg;
        RunMainDialog(dlg, std::move(onRunning));
    }
    // The same with a main dialog of the test's own, not yet run.
    void RunMainDialog(CHelmoDlg& dlg, std::function<void(CHelmoDlg&)> onRunning)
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
        AfxGetApp()->m_pMainWnd = &dlg;
        dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
        EXPECT_TRUE(bActed) << "the link never ran";
    }
    void OnModal(CDialog& d)
    {
        opened.push_back(d.GetTemplateID());
        if (onModal && onModal(d))
            return;
        if (d.GetTemplateID() == 0) {
            boxTexts.push_back(platform::test::MessageBoxText(d));
            platform::test::Click(d, IDOK);
        } else if (d.GetTemplateID() == IDD_MESSAGE_DLG)
            platform::test::Click(d, bConfirmExit ? IDOK : IDCANCEL);
    }
    // Changes the three status blocks the controller answers with.
    void SetStatus(const std::function<void(SimStatusBlock&)>& fn)
    {
        sim.WithMachine([&](CSimMachine& m) {
            SimStatusBlock b = m.GetStatusBlock();
            fn(b);
            m.SetStatusBlock(b);
        });
    }
    static bool WaitFor(const std::function<bool()>& pred, DWORD dwMs = 3000)
    {
        return platform::WaitUntil(pred, dwMs);
    }
    int Writes(WORD address)
    {
        return sim.WithMachine([&](CSimMachine& m) { return m.CountRequests(sim::kCmdWrite, address); });
    }
    // The status requests the controller has received since it last forgot its requests.
    int StatusRequests()
    {
        return sim.WithMachine([](CSimMachine& m) { return m.CountRequests(sim::kCmdStatus); });
    }
    void ForgetRequests()
    {
        sim.WithMachine([](CSimMachine& m) { m.ClearRequests(); });
    }
    static bool Enabled(CWnd& wnd, UINT nID)
    {
        return wnd.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE;
    }
    // A file of the job folder opened on the print tab's RTL page, as the operator does it: the
    // file dialog's answer goes before the answers the main dialog's run queued.
    void OpenOnPrintTab(CHelmoDlg& d, const std::string& name)
    {
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        platform::test::ClearModalAnswers();
        platform::test::AnswerNextFileDialog(CString("D:\\PX-7362\\RIPFILE\\") + name.c_str());
        for (int i = 0; i < 32; ++i)
            platform::test::OnNextModal([this](CDialog& dlg) { OnModal(dlg); });
        ASSERT_TRUE(platform::test::Click(d.m_tabPrint.m_rtlPageC1A, IDC_RTL_OPEN));
        ASSERT_TRUE(Enabled(d.m_tabPrint, IDC_PRINT_START));
    }
    // The data of every write of the register, in order.
    std::vector<std::vector<BYTE>> Written(WORD address)
    {
        return sim.WithMachine([&](CSimMachine& m) {
            std::vector<std::vector<BYTE>> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == address)
                    out.push_back(r.data);
            return out;
        });
    }
    // What the controller has decoded of the print data so far.
    SimStreamStats Stats()
    {
        return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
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
    std::vector<CString> boxTexts; // the message boxes answered with OK
    // Answers a modal dialog first; true when it did.
    std::function<bool(CDialog&)> onModal;
    bool bConfirmExit = true;
};
