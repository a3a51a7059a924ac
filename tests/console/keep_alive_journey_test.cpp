// A controller that answers with wrong checksums: every poll of the keep-alive, for far longer
// than the 25 misses that lose a silent link, and the first five replies of a machine action.
// The console keeps its link (the RUN lamp lit, the machine buttons usable), tells the operator
// once of the frequent checksum errors, and the action ends as it does on a sound link.

#include "console_journey.h"

#include "frame.h"

namespace pt = platform::test;

namespace {

constexpr UINT IDC_BELT_HOME = 1016;
constexpr int kSpoiltPolls = 40;
constexpr DWORD kMachineStepMs = 20000;

} // namespace

class BadChecksumJourney : public ConsoleJourney {};

TEST_P(BadChecksumJourney, AControllerAnsweringWithWrongChecksumsKeepsTheLink)
{
    Run([&](CHelmoDlg& d) {
        const auto statusRequests
            = [&] { return sim.WithMachine([](CSimMachine& m) { return m.CountRequests(sim::kCmdStatus); }); };
        sim.WithMachine([](CSimMachine& m) {
            m.ClearRequests();
            m.Faults().Add({SimReplyFault::BadChecksum, std::nullopt, sim::kCmdStatus, -1});
        });
        ASSERT_TRUE(WaitUntil([&] { return statusRequests() >= kSpoiltPolls; }, 30000));
        EXPECT_EQ(d.m_bLinkRun, 1);
        EXPECT_EQ(d.m_bRunLamp, 1);
        EXPECT_TRUE(ShownOnScreen(d, IDC_BELT_HOME));
        EXPECT_TRUE(d.GetDlgItem(IDC_BELT_HOME)->IsWindowEnabled());

        // Belt Home while the polls stay spoilt; its first write is answered wrongly five times.
        sim.WithMachine([](CSimMachine& m) {
            m.Faults().Add({SimReplyFault::BadChecksum, std::nullopt, sim::kCmdWrite, 5});
        });
        std::vector<CString> boxes;
        bool bEnded = false;
        for (int i = 0; i < 2; ++i)
            AnswerNext([&](CDialog& dlg) {
                if (dlg.GetTemplateID() == 0) {
                    boxes.push_back(pt::MessageBoxText(dlg));
                    Screenshot("checksum_message");
                    pt::Click(dlg, IDOK);
                } else {
                    bEnded = WaitUntil([&] { return pt::EndRequested(dlg); }, kMachineStepMs);
                    if (!bEnded)
                        dlg.EndDialog(IDCANCEL);
                }
            });
        ASSERT_TRUE(PressIn(d, IDC_BELT_HOME));
        EXPECT_TRUE(WaitUntil([&] { return bEnded && pt::ActiveModal() == &d; }, kMachineStepMs));
        EXPECT_EQ(boxes, std::vector<CString>{"(GUI) Communication checksum error occurs frequently."});
        EXPECT_EQ(d.m_bLinkRun, 1);
        EXPECT_EQ(d.m_bRunLamp, 1);
        pt::ClearModalAnswers();
    });
}

CONSOLE_JOURNEYS(BadChecksumJourney);
