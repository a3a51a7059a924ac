#pragma once
// The calibration screens against the simulated controller: the link connected, a test main
// dialog for the screens with the print control dialogs of the console, English around every
// test, and short ways to script the modal dialogs a screen opens.

#include "link_sim_fixture.h"
#include "support/ui_fixture.h"
#include "test_screen_host.h"

#include "frame.h"
#include "platform/test_seam.h"
#include "print/engine/print_screens.h"
#include "screens/support/page_test.h"
#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_pause_wait_dlg.h"
#include "text/language.h"

#include <functional>
#include <string>
#include <vector>

namespace calibtest {

using Bytes = std::vector<BYTE>;
using linktest::Request;
using linktest::RunUntil;

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;
// A fault rule's count that fails one transaction: its send and the six resends.
constexpr int kOneTransaction = 7;

class CalibTest : public linktest::LinkSimTest {
protected:
    explicit CalibTest(bool bConnect = true)
    {
        platform::test::TakeOpenedModals();
        helmo_test::ForgetModalAnswers();
        g_nLanguage = 0;
        g_calibrationTabPattern = {};
        Machine([](CSimMachine& m) { m.Timings().actionDelayMs = 20; });
        screens.runPrintPauseWait = [](int nMode) {
            CPrintPauseWaitDlg dlg;
            dlg.m_nMode = nMode;
            return dlg.DoModal();
        };
        screens.runPrintCancelWait = [](int bPauseFirst, int nAbortMode) {
            CPrintCancelWaitDlg dlg;
            dlg.m_bPauseFirst = bPauseFirst;
            dlg.m_nAbortMode = nAbortMode;
            return dlg.DoModal();
        };
        if (bConnect)
            ConnectLink();
    }
    ~CalibTest() override
    {
        helmo_test::ExpectModalsAnswered();
        g_nLanguage = 0;
        g_calibrationTabPattern = {};
    }

    // The next modal dialog runs on its own; fn, when given, acts inside its loop first.
    static void LetRun(std::function<void(CDialog&)> fn = {})
    {
        platform::test::OnNextModal([fn = std::move(fn)](CDialog& d) {
            if (fn)
                fn(d);
        });
    }
    // Runs the dialog modally; fn acts inside its loop.
    static INT_PTR Run(CDialog& dlg, std::function<void(CDialog&)> fn = {})
    {
        LetRun(std::move(fn));
        return dlg.DoModal();
    }
    // A picture of the dialog in the test program's ui-png folder.
    static void Picture(CWnd& wnd, const std::string& name)
    {
        EXPECT_TRUE(platform::test::RenderToPng(wnd, platform::test::OutputFolder() + "/" + name + "_"
                                                         + (g_nLanguage == 1 ? "ko" : "en") + ".png"));
    }
    // The requests the controller saw that are not status requests or polls of the register.
    std::vector<Request> WritesTrace()
    {
        std::vector<Request> out;
        for (const Request& r : Trace())
            if (r.command == W)
                out.push_back(r);
        return out;
    }

    screentest::CTestScreenHost screens;
};

} // namespace calibtest
