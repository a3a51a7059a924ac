// The print parameter, pause and cancel wait dialogs against the simulated controller: the
// registers each writes and reads, their bytes for a table of job settings, and each way a
// transaction can fail.

#include "link_sim_fixture.h"

#include "link/register_map.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "screens/jobs/print_pause_wait_dlg.h"
#include "test_screen_host.h"
#include "text/texts.h"

namespace {

namespace pt = platform::test;
using linktest::Request;
using linktest::RunUntil;

// Runs the parameter, pause and cancel wait dialogs over a link to a simulated controller and
// compares the requests that arrive there. A test first sets the globals and host settings that
// the dialog reads, and any delays or reply faults, then runs the dialog modally and lets it
// finish by itself. Afterwards Trace gives the order of the requests with repeats folded into one,
// Requests gives their number and Written their bytes. Because the simulator keeps its log between
// runs, loops that compare traces clear it at the start of each pass.
constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;

class PrintWaitDialogsTest : public linktest::LinkSimTest {
protected:
    PrintWaitDialogsTest()
    {
        pt::ClearModalAnswers();
        ConnectLink();
        // Done after ConnectLink, so that requests made while connecting stay out of the traces.
        Machine([](CSimMachine& m) {
            m.ClearRequests();
            m.Timings().actionDelayMs = 20;
        });
        // Both globals feed the job parameters, so they start from known values whatever an
        // earlier test left in them.
        g_nPrintMode = 0;
        g_printTab.m_ripFileC1A.m_nPrintDir = 0;
    }
    ~PrintWaitDialogsTest() override
    {
        pt::ClearModalAnswers();
        g_nPrintMode = 0;
    }
    // Runs the dialog; the picture of its first showing goes to name_<en|ko>.png when asked.
    INT_PTR Run(CDialog& dlg, const char* pszPicture = nullptr)
    {
        // The hook only looks at the dialog and does not end it, so the result returned is the one
        // the dialog reaches through its own steps.
        pt::OnNextModal([pszPicture](CDialog& d) {
            if (pszPicture) {
                EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/" + pszPicture
                                                   + (g_nLanguage == 0 ? "_en.png" : "_ko.png")));
            }
        });
        return dlg.DoModal();
    }
    int Writes(WORD address) { return Requests(W, address); }
    std::vector<BYTE> Last(WORD address)
    {
        const auto all = Written(address);
        // Without a write the result is empty, so a comparison fails cleanly instead of calling
        // back() on an empty list.
        return all.empty() ? std::vector<BYTE>{} : all.back();
    }

    screentest::CTestScreenHost screens;
};

// Takes ints so that tables can mix literals and variables without narrowing errors; values are
// cut to their low eight bits.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(static_cast<BYTE>(v));
    return out;
}

// The order counts, since traces are compared with this list element by element. A start puts the
// data path initialisation in front of it; a resume sends just these.
const std::vector<Request> kParameterRegisters = {
    {W, REG_PRINT_FREQUENCY},    {W, REG_JOB_DATA_TYPE},      {W, REG_JOB_PRINT_PARAMS},   {W, REG_PRINT_HEAD_TABLE_A},
    {W, REG_PRINT_HEAD_TABLE_B}, {W, REG_PRINT_HEAD_TABLE_C}, {W, REG_LINEAR_FEED_COMPEN},
};

TEST_F(PrintWaitDialogsTest, AStartInitialisesTheDataPathThreeTimesThenSendsEveryGroupInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        CPrintParamWaitDlg dlg;
        dlg.m_bInitDataPath = 1;
        EXPECT_EQ(Run(dlg, "print_param_wait"), IDOK);
        // The dialog itself takes the flag back to 0, so a caller must set it again before another
        // start with the same object.
        EXPECT_EQ(dlg.m_bInitDataPath, 0);
        std::vector<Request> expected = {{W, REG_DATA_PATH_INIT}};
        expected.insert(expected.end(), kParameterRegisters.begin(), kParameterRegisters.end());
        EXPECT_EQ(Trace(), expected);
        // Trace folds the three writes in a row into one entry, so their number has to be checked
        // apart from the order.
        EXPECT_EQ(Writes(REG_DATA_PATH_INIT), 3);
        EXPECT_EQ(Last(REG_DATA_PATH_INIT), Bytes({0xCF, 0, 0, 0}));
    }
    g_nLanguage = 0;
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PrintWaitDialogsTest, AResumeSendsTheParametersWithoutInitialisingTheDataPath)
{
    CPrintParamWaitDlg dlg;
    dlg.m_bInitDataPath = 0;
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(Trace(), kParameterRegisters);
}

struct JobParamCase {
    const char* name;
    int nPrintMode; // g_nPrintMode
    int nDirection; // reader A's
    int nLeft, nTop, nRight, nColorBand;
    // Holds only the leading bytes; the test fills the rest up to 32 with zeros.
    std::vector<BYTE> expected; // REG_JOB_PRINT_PARAMS
    BYTE byDataType;
};

// GoogleTest finds this by argument type and prints the case name in failures; without it the
// struct would appear as raw bytes.
void PrintTo(const JobParamCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobParamBytesTest : public PrintWaitDialogsTest, public ::testing::WithParamInterface<JobParamCase> {};

TEST_P(JobParamBytesTest, TheJobParametersCarryTheSettingsOfTheJob)
{
    const JobParamCase& c = GetParam();
    g_nPrintMode = c.nPrintMode;
    g_printTab.m_ripFileC1A.m_nPrintDir = c.nDirection;
    // Two different speeds, so that swapping bytes 0 and 1 of the block would show.
    screens.calibration.m_nCalibCSpeed = 3;
    screens.calibration.m_nCalibFSpeed = 5;
    g_printTab.m_nRtlLeftMargin = c.nLeft;
    g_printTab.m_nRtlTopMargin = c.nTop;
    g_printTab.m_nRtlRightMargin = c.nRight;
    g_printTab.m_nColorBandMargin = c.nColorBand;
    SetNozzleCountTables(c.nPrintMode != 200);
    CPrintParamWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    std::vector<BYTE> expected = c.expected;
    expected.resize(32, 0);
    // Margins go out low byte first in two's complement: left 500 is 0x01F4, sent as F4 01, and
    // left -280 is 0xFEE8, sent as E8 FE. Top starts at byte 4 and right at byte 6; byte 9 holds
    // the direction, byte 10 the print mode (200 is 0xC8) and byte 12 the colour band margin.
    EXPECT_EQ(Last(REG_JOB_PRINT_PARAMS), expected);
    // The data type is 1 for print mode 200 and 0 for modes 0 and 100.
    EXPECT_EQ(Last(REG_JOB_DATA_TYPE), Bytes({c.byDataType, 0, 0, 0}));
    // The nozzle tables follow the print mode: 96 rows reserved in print mode 200 only.
    EXPECT_EQ(g_nozzleFull[7], c.nPrintMode == 200 ? 2462 : 2558);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Settings, JobParamBytesTest,
    ::testing::Values(
        JobParamCase{"OneLayerBidirectional", 0, 0, 500, 0, 0, 0, Bytes({3, 5, 0xF4, 0x01, 0, 0, 0, 0, 0, 0, 0x00}), 0},
        JobParamCase{"NegativeMarginsUnidirectional", 100, 1, -280, -1000, 7, 28,
                     Bytes({3, 5, 0xE8, 0xFE, 0x18, 0xFC, 7, 0, 0, 1, 0x64, 0, 28, 0}), 0},
        JobParamCase{"TwoLayersFine1", 200, 1, 720, 15, 0, 72,
                     Bytes({3, 5, 0xD0, 0x02, 0x0F, 0, 0, 0, 0, 1, 0xC8, 0, 72, 0}), 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PrintWaitDialogsTest, TheFrequenciesHeadTablesAndCompensationComeFromTheAppliedSettings)
{
    MainDialogSettings& s = screens.settings;
    s.m_nPrintFrequency600DPINormal = 28000;
    s.m_nPrintFrequency18pl600DPINormal = 20000;
    s.m_nPrintFrequency18pl600DPIInterleave = 18000;
    s.m_nPrintFrequency18pl900DPINormal = 19000;
    s.m_nPrintFrequency18pl900DPIInterleave = 17000;
    s.m_nFeedingMoveSpeed = 100;
    screens.ship.m_nMaxDrop = 1;
    screens.adjustment.m_nHoriApplied[0][0] = 9;
    // The values from here on differ from one another, so a byte taken from the wrong setting or
    // index shows up in the tables below.
    screens.adjustment.m_nBidirApplied[1][0] = 5;  // Interleave 600, sent less 10
    screens.adjustment.m_nBidirApplied[2][3] = -7; // Normal 900, sent plus 7
    screens.adjustment.m_nFeedApplied[7] = -2;
    screens.ship.m_nCalibValue = 3;
    screens.ship.m_nCompensationDiffAreaUm[3] = 0x01020304;
    screens.ship.m_nCompensationRetryNumber[3] = 6;
    screens.ship.m_nFeedCompensationNotApply = 0;
    CPrintParamWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);

    const std::vector<BYTE> frequency = Last(REG_PRINT_FREQUENCY);
    // Stops the test when the size is wrong, as the lines after it index into the vector.
    ASSERT_EQ(frequency.size(), 16u);
    // Four 18pl frequencies as 16-bit values, low byte first: 20000 is 0x4E20, 18000 is 0x4650,
    // 19000 is 0x4A38 and 17000 is 0x4268. The feeding speed of 100 follows, and the 28000 set
    // above appears nowhere in these ten bytes.
    EXPECT_EQ(std::vector<BYTE>(frequency.begin(), frequency.begin() + 10),
              Bytes({0x20, 0x4E, 0x50, 0x46, 0x38, 0x4A, 0x68, 0x42, 100, 0}));
    const std::vector<BYTE> tableA = Last(REG_PRINT_HEAD_TABLE_A);
    ASSERT_EQ(tableA.size(), 32u);
    EXPECT_EQ(tableA[0], 9);
    const std::vector<BYTE> tableB = Last(REG_PRINT_HEAD_TABLE_B);
    ASSERT_EQ(tableB.size(), 32u);
    EXPECT_EQ(tableB[0], 0);
    // Eight entries per first index: [1][0] lands at 1 x 8 + 0 = 8 and holds 5 - 10 = -5, which is
    // 0xFB. In the same way [2][3] lands at 2 x 8 + 3 = 19 and holds -7 + 7 = 0.
    EXPECT_EQ(tableB[8], 0xFB);
    EXPECT_EQ(tableB[19], 0x00);
    EXPECT_EQ(tableB[24], 0xFE);
    const std::vector<BYTE> tableC = Last(REG_PRINT_HEAD_TABLE_C);
    ASSERT_EQ(tableC.size(), 16u);
    // Feed values take two bytes each, so index 7 starts at byte 14; -2 is 0xFFFE, sent as FE FF.
    EXPECT_EQ(tableC[14], 0xFE);
    EXPECT_EQ(tableC[15], 0xFF);
    const std::vector<BYTE> compen = Last(REG_LINEAR_FEED_COMPEN);
    ASSERT_EQ(compen.size(), 32u);
    // The entries sent are those at index 3, the value of m_nCalibValue: 0x01020304 goes out low
    // byte first from byte 4, and the retry number 6 is byte 8. Byte 0 is 1 while
    // m_nFeedCompensationNotApply is 0.
    EXPECT_EQ(std::vector<BYTE>(compen.begin(), compen.begin() + 9), Bytes({1, 0, 0, 0, 4, 3, 2, 1, 6}));
}

struct FailedWriteCase {
    const char* name;
    WORD wRegister;
    int nGoodWritesBefore; // of that register
    int bInitDataPath;
    // The expected trace up to and including the failing register; nothing may follow it.
    std::vector<Request> sent;
};

void PrintTo(const FailedWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedParamWriteTest : public PrintWaitDialogsTest, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedParamWriteTest, AFailedWriteStopsItsGroupSaysSoAndEndsWithCancel)
{
    const FailedWriteCase& c = GetParam();
    // The replies before the failing one arrive; that one is lost every time it is sent.
    Machine([&](CSimMachine& m) {
        // These one-time entries must be added ahead of the endless NoReply. For
        // SecondDataPathInit one of them uses up the first write, so the second write is the first
        // to go unanswered.
        for (int i = 0; i < c.nGoodWritesBefore; ++i)
            m.Faults().Add({SimReplyFault::LateReply, c.wRegister, W, 1, 0});
        m.Faults().Add({SimReplyFault::NoReply, c.wRegister, W, -1});
    });
    CPrintParamWaitDlg dlg;
    dlg.m_bInitDataPath = c.bInitDataPath;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    // Repeated sends of the lost write fold into one entry, so the list does not depend on the
    // number of retries.
    EXPECT_EQ(Trace(), c.sent);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], g_strPleaseRetryPrinting[0]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachGroup, FailedParamWriteTest,
    ::testing::Values(
        FailedWriteCase{"SecondDataPathInit", REG_DATA_PATH_INIT, 1, 1, {{W, REG_DATA_PATH_INIT}}},
        FailedWriteCase{"Frequency", REG_PRINT_FREQUENCY, 0, 0, {{W, REG_PRINT_FREQUENCY}}},
        FailedWriteCase{"JobParameters", REG_JOB_PRINT_PARAMS, 0, 0,
                        {{W, REG_PRINT_FREQUENCY}, {W, REG_JOB_DATA_TYPE}, {W, REG_JOB_PRINT_PARAMS}}},
        FailedWriteCase{"HeadTableB", REG_PRINT_HEAD_TABLE_B, 0, 0,
                        {{W, REG_PRINT_FREQUENCY},
                         {W, REG_JOB_DATA_TYPE},
                         {W, REG_JOB_PRINT_PARAMS},
                         {W, REG_PRINT_HEAD_TABLE_A},
                         {W, REG_PRINT_HEAD_TABLE_B}}},
        FailedWriteCase{"Compensation", REG_LINEAR_FEED_COMPEN, 0, 0, kParameterRegisters}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PrintWaitDialogsTest, ABusyLinkPostponesTheStepUntilItIsFree)
{
    protocol.m_bBusy = 1;
    CPrintParamWaitDlg dlg;
    pt::OnNextModal([&](CDialog&) {
        // The condition is never true, so this uses up its whole limit of 400 and gives the dialog
        // time to send something while the link is busy.
        RunUntil([] { return false; }, 400);
        EXPECT_TRUE(Trace().empty());
        protocol.m_bBusy = 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Trace(), kParameterRegisters);
}

TEST_F(PrintWaitDialogsTest, APauseWaitsUntilTheControllerReportsItPausedInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        Machine([](CSimMachine& m) {
            m.ClearRequests();
            const BYTE abyRunning[4] = {0, 0, 0, 0};
            // The previous pass left the register reporting a pause; without this reset the second
            // language could finish on its first read.
            m.Registers().Write(REG_PRINT_PAUSE_STATE, abyRunning, 4);
            // Long enough for the first state read to find the print still running, which the
            // check for at least two reads relies on.
            m.SetActionDelay(REG_PRINT_PAUSE, 350);
        });
        CPrintPauseWaitDlg dlg;
        dlg.m_nMode = 1;
        CString strCaption;
        CString strStatus;
        // Caption and status are copied while the dialog is open, because its window is gone once
        // DoModal returns.
        pt::OnNextModal([&](CDialog& d) {
            d.GetWindowText(strCaption);
            d.GetDlgItemText(1192, strStatus);
            EXPECT_TRUE(pt::RenderToPng(
                d, pt::OutputFolder() + (nLanguage == 0 ? "/print_pause_wait_en.png" : "/print_pause_wait_ko.png")));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(strCaption, g_strPrintPause[nLanguage]);
        EXPECT_EQ(strStatus, g_strPause[nLanguage]);
        EXPECT_EQ(Written(REG_PRINT_PAUSE), (std::vector<std::vector<BYTE>>{Bytes({1, 0, 0, 0})}));
        // Polled until the pause was reported.
        EXPECT_GE(Requests(R, REG_PRINT_PAUSE_STATE), 2);
        EXPECT_EQ(host.status.m_bPausedState, 1);
    }
    g_nLanguage = 0;
}

TEST_F(PrintWaitDialogsTest, AnyOtherModeResumesWithoutReadingBack)
{
    // Only mode 1 pauses; 0 and 3 stand for values without a meaning of their own, which also lead
    // to a resume.
    for (const int nMode : {2, 0, 3}) {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        CPrintPauseWaitDlg dlg;
        dlg.m_nMode = nMode;
        CString strCaption;
        pt::OnNextModal([&](CDialog& d) { d.GetWindowText(strCaption); });
        EXPECT_EQ(dlg.DoModal(), IDOK) << nMode;
        EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_PRINT_RESUME}})) << nMode;
        EXPECT_EQ(strCaption, g_strPrintResume[0]);
    }
}

TEST_F(PrintWaitDialogsTest, AFailedPauseOrResumeWriteEndsWithCancel)
{
    for (const int nMode : {1, 2}) {
        const WORD wRegister = nMode == 1 ? REG_PRINT_PAUSE : REG_PRINT_RESUME;
        AddFault({SimReplyFault::NoReply, wRegister, W, -1});
        CPrintPauseWaitDlg dlg;
        dlg.m_nMode = nMode;
        EXPECT_EQ(Run(dlg), IDCANCEL);
        // A pause whose write failed must not go on to poll for a state that may never come.
        EXPECT_EQ(Requests(R, REG_PRINT_PAUSE_STATE), 0);
        // The fault has no end of its own, so it is removed before the next mode adds another.
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
    }
}

TEST_F(PrintWaitDialogsTest, TheJobTabsCancelStopsSendingAndAbortsAtOnceInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        // Both values start away from 0, so the zeros checked below can only come from the
        // dialog's run.
        g_printOutput.m_bResendRequest = 1;
        g_calibrationTabPattern.m_nCalibPrintState = 178;
        CPrintCancelWaitDlg dlg;
        dlg.m_bPauseFirst = 0;
        dlg.m_nAbortMode = 0;
        EXPECT_EQ(Run(dlg, "print_cancel_wait"), IDOK);
        EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_PRINT_ABORT}, {R, REG_PRINT_STATE}}));
        // Byte 0 is 1 and byte 1 carries the abort mode: 0 here, 1 in the calibration cancel.
        EXPECT_EQ(Written(REG_PRINT_ABORT), (std::vector<std::vector<BYTE>>{Bytes({1, 0, 0, 0})}));
        EXPECT_EQ(g_printOutput.m_bResendRequest, 0);
        EXPECT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 0);
    }
    g_nLanguage = 0;
}

TEST_F(PrintWaitDialogsTest, TheCalibrationCancelAbortsOnlyAfterThePauseWasReported)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_PRINT_PAUSE, 250); });
    CPrintCancelWaitDlg dlg;
    dlg.m_bPauseFirst = 1;
    dlg.m_nAbortMode = 1;
    EXPECT_EQ(Run(dlg), IDOK);
    // The abort stands after the pause reads, which fold into one entry; the 250 delay makes the
    // dialog read more than once before it may abort.
    EXPECT_EQ(Trace(),
              (std::vector<Request>{
                  {W, REG_PRINT_PAUSE}, {R, REG_PRINT_PAUSE_STATE}, {W, REG_PRINT_ABORT}, {R, REG_PRINT_STATE}}));
    EXPECT_GE(Requests(R, REG_PRINT_PAUSE_STATE), 2);
    EXPECT_EQ(Written(REG_PRINT_ABORT), (std::vector<std::vector<BYTE>>{Bytes({1, 1, 0, 0})}));
}

TEST_F(PrintWaitDialogsTest, ACancelEndsWithCancelWhenItsAbortOrItsEndOfPrintReadFails)
{
    for (const WORD wRegister : {REG_PRINT_ABORT, REG_PRINT_STATE}) {
        Machine([&](CSimMachine& m) {
            m.ClearRequests();
            m.Faults().Clear();
            // No command is named, because the abort register is written while the print state is
            // read, and one entry has to fit both.
            m.Faults().Add({SimReplyFault::NoReply, wRegister, std::nullopt, -1});
        });
        CPrintCancelWaitDlg dlg;
        EXPECT_EQ(Run(dlg), IDCANCEL) << wRegister;
        // A lost abort must end the dialog before it reads the print state; in the other pass the
        // read has to have been tried.
        EXPECT_EQ(Requests(R, REG_PRINT_STATE) > 0, wRegister == REG_PRINT_STATE) << wRegister;
    }
}

TEST_F(PrintWaitDialogsTest, EnterAndEscapeCloseNoneOfTheDialogs)
{
    // Keeps the dialog waiting for the pause while the keys are pressed, so that it cannot have
    // closed by itself.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_PRINT_PAUSE, 300); });
    CPrintPauseWaitDlg dlg;
    dlg.m_nMode = 1;
    // Starts false, so the test also fails when the hook does not run.
    bool bStillOpen = false;
    pt::OnNextModal([&](CDialog& d) {
        pt::PressKey(d, VK_ESCAPE);
        pt::PressKey(d, VK_RETURN);
        bStillOpen = pt::ActiveModal() == &d;
    });
    // IDOK shows that the wait went on to its normal end, as a dialog closed by Escape would
    // return IDCANCEL.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpen);
}

} // namespace
