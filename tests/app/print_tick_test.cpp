// The main dialog's print tick runs the pump of the chosen interface: a job started while the
// link runs reaches the simulated controller and ends when the controller reports its end.

#include "main_dialog_fixture.h"

#include "engine_job_runner.h"
#include "platform/message_loop.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/usb_link.h"
#include "support/fake_print_window.h"

namespace {

class PrintTickTest : public MainDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintTickTest, AJobRunsOnTheTickOfTheChosenInterfaceToItsEnd)
{
    const bool bUsb = GetParam();
    if (bUsb)
        CUsbSimBus::Instance().Plug();
    // The controller reports the end a while after the job end reached it.
    sim.WithMachine([](CSimMachine& m) { m.Timings().printEndDelayMs = 300; });
    engine_test::JobFolder folder;
    helmo_test::CFakeJobScreens screens;
    engine_test::EngineJob job;
    job.nWidth = 24;
    job.nHeight = 2558 + 100;
    int nInterface = -1;
    bool bEnded = false;
    RunMainDialog([&](CHelmoDlg& d) {
        nInterface = g_nPrintInterface;
        g_pPrintJobScreens = &screens;
        engine_test::OpenEngineJob(job, folder);
        g_bPrintFromPrintTab = 0;
        if (g_printOutput.BeginJob() == 0)
            bEnded = platform::WaitUntil([&] { return !screens.calls.empty(); }, 60000);
        g_pPrintJobScreens = nullptr;
        d.CloseProgram(0);
    });
    CUsbSimBus::Instance().UnplugAll();
    g_printTab.m_ripFileC1A.Close();
    EXPECT_EQ(nInterface, bUsb ? 2 : 1);
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CJobTab::OnPrintEnd"}));
    const SimStreamStats stats = sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    EXPECT_GE(stats.jobs[0].bandPasses.size(), 2u);
    EXPECT_EQ(g_printOutput.m_nState, 0);
}

INSTANTIATE_TEST_SUITE_P(OverEachPath, PrintTickTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Usb" : "Card"; });

} // namespace
