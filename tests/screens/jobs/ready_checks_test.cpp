// The readiness runner over a table of its own: the rows are asked in order, the first row that
// stops the run ends it with its log line and its message, a warning and a Yes go on. The checks
// of whatever needs the controller and of every print start.

#include "link/async_gui_socket.h"
#include "message_box_capture.h"
#include "screens/host/ready_checks.h"
#include "test_screen_host.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs RunReadyChecks over a five-row table whose conditions are bits of a Probe, then checks the
// link and print-start checks against real state. Each condition notes its row number before
// answering, so the asked list shows how far a run went. Message boxes and log lines are captured
// by the fixtures, while questions go to Ask, which reaches the current Probe through g_pProbe.
// That pointer must therefore be set before a run.
struct Probe {
    unsigned found = 0; // bit n: row n finds its condition
    bool bYes = false;  // the answer to a question
    std::vector<int> asked;
    std::vector<CString> questions;
};

// Ask receives nothing but the question text, so the Probe of the running test is handed to it
// here.
Probe* g_pProbe = nullptr;

template <int Row>
bool Finds(Probe& probe)
{
    probe.asked.push_back(Row);
    // The shift binds tighter than the mask: with found 0b10100, row 2 gives 0b101 & 1, which is
    // true, and row 1 gives 0b1010 & 1, which is false.
    return (probe.found >> Row & 1) != 0;
}

template <int Row>
CString MessageOf()
{
    CString s;
    s.Format("row %d", Row);
    return s;
}

bool Ask(const CString& strQuestion)
{
    g_pProbe->questions.push_back(strQuestion);
    return g_pProbe->bYes;
}

// The rows differ in what follows a found condition: row 0 warns and goes on, row 1 depends on the
// answer, rows 2 and 4 refuse with a message, and row 3 refuses without one. Only row 2 carries a
// log line, so a stop at row 4 must leave the log empty.
const ReadyCheck<Probe> kChecks[] = {
    {Finds<0>, WarnWith, MessageOf<0>},
    {Finds<1>, Ask, MessageOf<1>},
    {Finds<2>, RefuseWith, MessageOf<2>, "row 2\n"},
    {Finds<3>, Refused},
    {Finds<4>, RefuseWith, MessageOf<4>},
};

struct RunCase {
    const char* name;
    unsigned found;
    bool bYes;
    int nResult;
    std::vector<int> asked;
    std::vector<CString> boxes;
    std::vector<CString> questions;
    std::vector<CString> logLines;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadyChecksTest : public ::testing::TestWithParam<RunCase> {
protected:
    linktest::CMessageBoxCapture boxes;
    screentest::CTestScreenHost screens;
};

TEST_P(ReadyChecksTest, TheRowsRunInOrderUntilTheFirstThatStopsTheRun)
{
    const RunCase& c = GetParam();
    Probe probe;
    probe.found = c.found;
    probe.bYes = c.bYes;
    g_pProbe = &probe;
    // EXPECT rather than ASSERT lets a failing case still reach the reset of g_pProbe, which
    // points at a local.
    EXPECT_EQ(RunReadyChecks(kChecks, probe), c.nResult);
    EXPECT_EQ(probe.asked, c.asked);
    EXPECT_EQ(boxes.texts, c.boxes);
    EXPECT_EQ(probe.questions, c.questions);
    EXPECT_EQ(screens.logLines, c.logLines);
    g_pProbe = nullptr;
}

// Bits are read from the right. 0b10100 finds rows 2 and 4, but the refusal at row 2 means row 4
// is not asked. 0b11010 finds rows 1, 3 and 4: the Yes passes row 1, and row 3 ends the run
// without a box. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReadyChecksTest,
    ::testing::Values(
        RunCase{"NothingFound", 0, false, 0, {0, 1, 2, 3, 4}, {}, {}, {}},
        RunCase{"AWarningGoesOnToTheRefusal", 0b10001, false, -1, {0, 1, 2, 3, 4}, {"row 0", "row 4"}, {}, {}},
        RunCase{"TheFirstRefusalStopsTheRunWithItsLogLineAndMessage",
                0b10100,
                false,
                -1,
                {0, 1, 2},
                {"row 2"},
                {},
                {"row 2\n"}},
        RunCase{"AYesGoesOnAndAnOwnMessageStopsWithoutAnother", 0b11010, true, -1, {0, 1, 2, 3}, {}, {"row 1"}, {}},
        RunCase{"ANoStops", 0b00110, false, -1, {0, 1}, {}, {"row 1"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadyChecksWithoutContext, ARowWithoutContextRunsAsWell)
{
    linktest::CMessageBoxCapture boxes;
    screentest::CTestScreenHost screens;
    static bool s_bFound = false;
    // The lambda can read s_bFound without a capture because the variable is static.
    static const ReadyCheck<> kPlain[] = {{[] { return s_bFound; }, RefuseWith, [] { return CString("found"); }}};
    EXPECT_EQ(RunReadyChecks(kPlain), 0);
    s_bFound = true;
    EXPECT_EQ(RunReadyChecks(kPlain), -1);
    // One box over both runs shows that the first run, with nothing found, stayed silent.
    EXPECT_EQ(boxes.texts, std::vector<CString>{"found"});
}

struct StartCase {
    const char* name;
    int bConnected; // the command link
    int bJobActive; // a job-list job runs
    int nLinkResult;
    int nStartResult;
    std::vector<CString> boxes; // of the link check, then of the print start's
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintStartChecksTest : public ::testing::TestWithParam<StartCase> {
protected:
    // The socket is a global, so its flag is put back to the value saved when the fixture was
    // built, before the test body changes it.
    ~PrintStartChecksTest() override { g_guiSocket.m_bConnected = m_bConnectedBefore; }
    linktest::CMessageBoxCapture boxes;
    screentest::CTestScreenHost screens;
    int m_bConnectedBefore = g_guiSocket.m_bConnected;
};

TEST_P(PrintStartChecksTest, TheLinkIsCheckedFirstThenOnePrintAtATime)
{
    const StartCase& c = GetParam();
    g_guiSocket.m_bConnected = c.bConnected;
    screens.job.m_bJobActive = c.bJobActive;
    EXPECT_EQ(CheckLinkUp(), c.nLinkResult);
    // This check looks at the link again before the running job. With the link down the same
    // message is therefore recorded twice, and the other print is not mentioned even when one
    // runs.
    EXPECT_EQ(CheckPrintMayStart(), c.nStartResult);
    EXPECT_EQ(boxes.texts, c.boxes);
}

const CString kLinkDown = g_strGuiCommunicationHasBeenDisconnected[0];
const CString kOtherPrint = g_strAnotherPrintRunning[0];

INSTANTIATE_TEST_SUITE_P(Starts, PrintStartChecksTest,
                         ::testing::Values(StartCase{"LinkUpAndIdle", 1, 0, 0, 0, {}},
                                           StartCase{"LinkDown", 0, 0, -1, -1, {kLinkDown, kLinkDown}},
                                           StartCase{
                                               "LinkDownBesideAnotherPrint", 0, 1, -1, -1, {kLinkDown, kLinkDown}},
                                           StartCase{"AnotherPrint", 1, 1, 0, -1, {kOtherPrint}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
