// The print tab in the operator's hands: a file opened and printed from the print tab, paused,
// the language switched meanwhile (on the factory settings tab, as the control tab's button is
// locked during the print), then the print resumed from the print tab to its end.

#include "console_journey.h"

#include "print/engine/print_screens.h"
#include "rtlgen/rtl_writer.h"
#include "screens/shell/language_sel_dlg.h"
#include "link/async_pci_socket.h"
#include "screens/jobs/print_tab.h"
#include "text/texts.h"

#include <filesystem>

namespace {

constexpr UINT IDC_LANGUAGE = 1003;    // on the control and factory settings tabs
constexpr int kControlTab = 6;         // at level 3
constexpr int kPrintTab = 7;           // at level 3
constexpr int kFactorySettingsTab = 6; // at level 1

} // namespace

class PrintTabJourney : public ConsoleJourney {
protected:
    // A job of twelve bands of a few pixels across, in the job folder.
    void WriteJob(const std::string& name)
    {
        const std::string folder = sandbox.driveD() + "/PX-7362/RIPFILE";
        std::filesystem::create_directories(folder);
        rtlgen::RtlHeaderValues h;
        h.nWidth = 24;
        h.nHeight = 2558 * 12;
        h.nPrintDir = 1;
        ASSERT_TRUE(rtlgen::SaveBytes(folder + "/" + name,
                                      rtlgen::WriteRtlJob(h, [](int p, int l, int c) { return (p + l + c) % 4; })));
    }
    ULONGLONG Received()
    {
        return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().bytes; });
    }
    CPrintTab& PrintTab() { return Dlg().m_tabPrint; }
    CString Caption(UINT nID)
    {
        CString s;
        PrintTab().GetDlgItemText(static_cast<int>(nID), s);
        return s;
    }
};

TEST_P(PrintTabJourney, ALanguageSwitchDuringAPausedPrintKeepsItAndItResumesToItsEnd)
{
    WriteJob("journey.rtl");
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    Run([&](CHelmoDlg& d) {
        const int nLanguage = GetParam();
        const int nOther = nLanguage == 1 ? 0 : 1;
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(kPrintTab));
        ASSERT_TRUE(WaitUntil([] { return g_pciSocket.m_bConnected == 1; }));
        CPrintTab& tab = PrintTab();

        platform::test::AnswerNextFileDialog("D:\\PX-7362\\RIPFILE\\journey.rtl");
        ASSERT_TRUE(PressIn(tab.m_rtlPageC1A, IDC_RTL_OPEN));
        ASSERT_TRUE(tab.GetDlgItem(IDC_PRINT_START)->IsWindowEnabled());
        LetNextRun(); // the print parameters
        ASSERT_TRUE(Press(IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintRunning, 1);
        ASSERT_TRUE(WaitUntil([&] { return Received() > 0; }, 20000));
        LetNextRun(); // the pause
        ASSERT_TRUE(Press(IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintPaused, 1);
        Screenshot("paused");

        // The control tab keeps its Language button locked while the print-tab print lasts;
        // the factory settings tab of level 1 switches the language and asks for a restart.
        ASSERT_TRUE(ChooseTab(kControlTab));
        EXPECT_FALSE(d.m_tabControl.GetDlgItem(IDC_LANGUAGE)->IsWindowEnabled());
        ASSERT_TRUE(LeaveLevel());
        ASSERT_TRUE(EnterLevel(1));
        ASSERT_TRUE(ChooseTab(kFactorySettingsTab));
        AnswerNext([&](CDialog& dlg) {
            EXPECT_TRUE(WaitShown(dlg));
            PressIn(dlg, nOther == 1 ? IDC_LANGUAGE_KOREAN : IDC_LANGUAGE_ENGLISH);
            PressIn(dlg, IDOK);
        });
        CString strRestart;
        AnswerNext([&](CDialog& box) {
            strRestart = platform::test::MessageBoxText(box);
            PressIn(box, IDOK);
        });
        ASSERT_TRUE(Press(IDC_LANGUAGE));
        ASSERT_TRUE(WaitUntil([&] { return !strRestart.IsEmpty(); }));
        ASSERT_EQ(g_nLanguage, nOther);
        platform::test::Pump(200);
        EXPECT_EQ(d.m_nAccessLevel, 0);
        // Nothing goes out while the controller holds the pause.
        platform::test::Pump(300);
        const ULONGLONG nBytes = Received();
        platform::test::Pump(400);
        EXPECT_EQ(Received(), nBytes);

        // Back on the print tab the print is as it was, in the other language.
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(kPrintTab));
        EXPECT_EQ(tab.m_bPrintRunning, 1);
        EXPECT_EQ(tab.m_bPrintPaused, 1);
        EXPECT_EQ(Caption(IDC_PRINT_START), g_strResume[nOther]);
        EXPECT_TRUE(ShownOnScreen(tab, IDC_PRINT_CANCEL));
        EXPECT_TRUE(tab.GetDlgItem(IDC_PRINT_CANCEL)->IsWindowEnabled());
        EXPECT_TRUE(tab.m_rtlPageC1A.m_strFilePath.Find("journey.rtl") >= 0);
        Screenshot("paused_after_switch");

        LetNextRun(); // the print parameters again
        LetNextRun(); // the resume
        ASSERT_TRUE(Press(IDC_PRINT_START));
        EXPECT_EQ(tab.m_bPrintPaused, 0);
        CString strEnd;
        AnswerNext([&](CDialog& box) {
            strEnd = platform::test::MessageBoxText(box);
            PressIn(box, IDOK);
        });
        ASSERT_TRUE(WaitUntil([&] { return tab.m_bPrintRunning == 0 && !strEnd.IsEmpty(); }, 90000));
        EXPECT_EQ(strEnd, g_strPrintingCompleted[nOther]);
        EXPECT_EQ(Caption(IDC_PRINT_START), g_strStart[nOther]);
        EXPECT_FALSE(tab.GetDlgItem(IDC_PRINT_CANCEL)->IsWindowEnabled());
    });
    const SimStreamStats stats = sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
}

CONSOLE_JOURNEYS(PrintTabJourney);
