// The factory setup dialog against the simulated controller: the total print time read at the
// first tick, the eight blocks on OK and what each refused one does, the opener's hand-over,
// the clear code, and its pictures.

#include "screens/support/link_dialog_test.h"

#include "input_test.h"

#include "link/register_map.h"
#include "platform/access_code.h"
#include "platform/access_code_hash.h"
#include "platform/byte_order.h"
#include "platform/test_seam.h"
#include "screens/machine/total_print_time_clr_wait_dlg.h"
#include "screens/settings/factory_setup_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/input/message_dlg.h"
#include "support/dialog_text.h"

#include <utility>

namespace {

namespace pt = platform::test;
using helmo_test::Text;
using linktest::Request;

constexpr UINT IDC_PRINT_ORIGIN = 1193;
constexpr UINT IDC_NULL_POINT = 1194;
constexpr UINT IDC_BELT_LENGTH = 1199;
constexpr UINT IDC_FEED = 1004;
constexpr UINT IDC_TOTAL_PRINT_TIME = 1355;
constexpr UINT IDC_TOTAL_PRINT_TIME_CLEAR = 1356;

// Fixture that gives the dialog known settings, mostly different from one another, so that a value
// landing in the wrong place of a block is noticed. They come from three places: screens.ship,
// screens.calibration and host.ship.
class FactorySetupTest : public screentest::LinkDialogTest {
protected:
    FactorySetupTest()
    {
        screens.ship.m_nPrintOrigin = -2000;
        screens.ship.m_nPurgingTime = 3000;
        screens.ship.m_nMaxDrop = 1;
        screens.ship.m_nHeadGapReference = 12;
        screens.ship.m_nBeltLength = 4000000;
        screens.ship.m_nColorVibrationFreq = 150;
        screens.ship.m_nHeaterControlTemperature[2] = 345;
        screens.ship.m_nCalibValue = 2;
        screens.ship.m_nCompensationDiffAreaUm[2] = 21;
        screens.calibration.m_nHeadTempLimit = 450;
        screens.calibration.m_nHeadGapSet = 80;
        screens.calibration.m_nColorWeepingInterval = 30;
        screens.calibration.m_nColorWeepingVolume = 1500;
        screens.calibration.m_nFeedOffRequest = 0;
        host.ship.m_nHeadGap0Reference = 310;
        // The register is little-endian and counts tenths of a second: 0x8F02 is 36610, or 3661
        // seconds, which the dialog shows as 1h 1m 1s. It is written before the link connects, so
        // the first read already finds it.
        Machine([](CSimMachine& m) { m.Registers().Write(REG_TOTAL_PRINT_TIME, std::vector<BYTE>{0x02, 0x8F, 0, 0}); });
        ConnectLink();
    }

    // Runs the opener; fn acts inside the dialog once its first tick has read the time.
    INT_PTR Run(std::function<void(CDialog&)> fn)
    {
        pt::OnNextModal([this, fn = std::move(fn)](CDialog& d) {
            // Waits up to 2000 ms for the read to be sent, then 20 ms more, so that the reply has
            // been handled before fn looks at the dialog.
            helmo_test::RunUntil([&] { return Requests(sim::kCmdRead, REG_TOTAL_PRINT_TIME) > 0; }, 2000);
            helmo_test::RunFor(20);
            fn(d);
        });
        return RunFactorySetup();
    }

    screentest::CTestScreenHost screens;
};

// The full expected exchange: the time read, then the eight writes in the order the dialog sends
// them. The refusal tests cut this list short, so the order here matters to them as well.
std::vector<Request> Blocks()
{
    std::vector<Request> t = {{sim::kCmdRead, REG_TOTAL_PRINT_TIME}};
    for (const WORD w : {REG_SYSTEM_REFERENCE, REG_COLOR_WEEPING, REG_COLOR_VIBRATION, REG_HEATER_ENABLE,
                         REG_HEATER_TEMPERATURE, REG_FEED_OFF_REQUEST, REG_BELT_LENGTH, REG_LINEAR_FEED_COMPEN})
        t.push_back({sim::kCmdWrite, w});
    return t;
}

// Checks the units on screen and in the blocks. The origin -2000 is in tenths of a millimetre and
// shows as -200.0; the belt length 4000000 is in thousandths and shows as 4000.000. The feed
// starts with request 0, so one click turns it OFF and sends 1.
TEST_F(FactorySetupTest, OkSendsTheEightBlocksAndTheOpenerAppliesTheValues)
{
    CString strTime;
    CString strNull;
    const INT_PTR nResult = Run([&](CDialog& d) {
        strTime = Text(d, IDC_TOTAL_PRINT_TIME);
        strNull = Text(d, IDC_NULL_POINT);
        EXPECT_EQ(Text(d, IDC_PRINT_ORIGIN), "-200.0");
        EXPECT_EQ(Text(d, IDC_BELT_LENGTH), "4000.000");
        pt::Click(d, IDC_FEED);
        EXPECT_EQ(Text(d, IDC_FEED), "OFF");
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(strTime, "1h 1m 1s");
    EXPECT_EQ(strNull, "0.0");
    EXPECT_EQ(Trace(), Blocks());
    const std::vector<BYTE> reference = Written(REG_SYSTEM_REFERENCE).back();
    // 65536 - 2000 is 63536, which is 0xF830. In the same block follow the purging time at byte 2,
    // the temperature limit at 4, the gap reference from host.ship at 8, the gap setting at 10 and
    // the maximum drop at 12.
    EXPECT_EQ(LoadLE16(reference.data()), 0xF830) << "-200.0 mm as 16-bit two's complement";
    EXPECT_EQ(LoadLE16(reference.data() + 2), 3000);
    EXPECT_EQ(LoadLE16(reference.data() + 4), 450);
    EXPECT_EQ(LoadLE16(reference.data() + 8), 310);
    EXPECT_EQ(LoadLE16(reference.data() + 10), 80);
    EXPECT_EQ(reference[12], 1);
    EXPECT_EQ(Written(REG_FEED_OFF_REQUEST).back()[0], 1);
    // Heater temperatures are 16-bit entries, so index 2 sits at byte 4.
    EXPECT_EQ(LoadLE16(Written(REG_HEATER_TEMPERATURE).back().data() + 4), 345);
    EXPECT_EQ(LoadLE32(Written(REG_LINEAR_FEED_COMPEN).back().data() + 4), 21u) << "the row of the print to run";
    EXPECT_EQ(screens.calibration.m_nFeedOffRequest, 1);
    EXPECT_EQ(screens.nSaves, 1);
}

// One refused block. nSent counts the writes that reach the controller, the refused one included:
// the heater temperature is fifth in the list, so its value is 5.
struct Refusal {
    const char* name;
    WORD address;
    const char* pszMessage;
    std::size_t nSent;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

class FactorySetupRefusal : public FactorySetupTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FactorySetupRefusal, EndsWithCancelAndAppliesNothing)
{
    const Refusal& r = GetParam();
    AddFault({SimReplyFault::NoReply, r.address, sim::kCmdWrite, -1});
    const INT_PTR nResult = Run([](CDialog& d) {
        // Changes a setting first, so there is something that a refused OK could wrongly apply.
        // The feed request must still be 0 afterwards.
        pt::Click(d, IDC_FEED);
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{r.pszMessage});
    std::vector<Request> expected = Blocks();
    // The extra one is the time read at the head of the list. With the system reference refused,
    // the trace is that read and one write.
    expected.resize(r.nSent + 1);
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(screens.calibration.m_nFeedOffRequest, 0);
    EXPECT_EQ(screens.nSaves, 1) << "saved whatever the result";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FactorySetupRefusal,
    ::testing::Values(Refusal{"SystemReference", REG_SYSTEM_REFERENCE, g_strPleaseRetryFactorySet[0], 1},
                      Refusal{"HeaterTemperature", REG_HEATER_TEMPERATURE, g_strPleaseRetryFactorySet[0], 5},
                      Refusal{"LinearFeedCompen", REG_LINEAR_FEED_COMPEN, g_strPleaseRetrySetting[0], 8}),
    [](const auto& info) { return std::string(info.param.name); });

// Hooks the dialog directly, because Run would wait for the first read and so hide the case. OK is
// clicked as the dialog opens, and the trace must still begin with the time read.
TEST_F(FactorySetupTest, OkBeforeTheFirstTickStillReadsTheTimeFirst)
{
    pt::OnNextModal([](CDialog& d) { pt::Click(d, IDOK); });
    EXPECT_EQ(RunFactorySetup(), IDOK);
    EXPECT_EQ(Trace(), Blocks());
}

TEST_F(FactorySetupTest, TheJobLogViewIsGreyed)
{
    bool bEnabled = true;
    Run([&](CDialog& d) {
        // The state is taken while the dialog is open, since its controls are gone once Run
        // returns.
        bEnabled = d.GetDlgItem(1003)->IsWindowEnabled();
        pt::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(bEnabled) << "the job log has no view here";
}

TEST_F(FactorySetupTest, CancelSendsNothingAndDropsTheMeasuredBelt)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_BELT_LENGTH_START, 0); });
    const INT_PTR nResult = Run([](CDialog& d) {
        // The belt length click opens a second modal, so its hook is set just before. With an
        // action delay of 0 the measurement finishes at once, and cancelling must then leave both
        // the register and the stored 4000000 as they were.
        pt::OnNextModal([](CDialog&) {});
        pt::Click(d, IDC_BELT_LENGTH);
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_BELT_LENGTH), 0);
    EXPECT_EQ(screens.ship.m_nBeltLength, 4000000);
}

TEST_F(FactorySetupTest, TheClearCodeGuardsTheTotalPrintTimeClear)
{
    platform::test::SetAccessCodeIterations(1);
    ASSERT_TRUE(platform::SetAccessCode(kTotalPrintTimeClearCode, "1234"));
    // The wrong code goes first because the request count carries over to the second pass: 0
    // writes after 999, then 1 after 1234. In the other order the wrong code would be blamed for
    // the earlier write.
    for (const char* pszTyped : {"999", "1234"}) {
        const bool bRight = std::string(pszTyped) == "1234";
        CString strNotice;
        CString strTime;
        Run([&](CDialog& d) {
            // The hooks are used up in the order they are set. The keypad takes the first; the
            // second goes to the clear dialog after the right code, or to the message box after a
            // wrong one. Both must be set before the click, which returns only when those dialogs
            // have closed.
            pt::OnNextModal([&](CDialog& pad) {
                EXPECT_EQ(pad.GetTemplateID(), IDD_KEYPAD_PASSWORD_DLG);
                for (const char* p = pszTyped; *p; ++p)
                    inputtest::PressPadKey(pad, std::string(1, *p).c_str());
                inputtest::PressPadKey(pad, "OK");
            });
            if (bRight)
                pt::OnNextModal([](CDialog&) {});
            else
                pt::OnNextModal([&](CDialog& box) {
                    // The cast holds because the modal after a wrong code is the message box. The
                    // text is copied before OK closes it.
                    strNotice = static_cast<CMessageDlg&>(box).m_strMessage;
                    pt::Click(box, IDOK);
                });
            pt::Click(d, IDC_TOTAL_PRINT_TIME_CLEAR);
            strTime = Text(d, IDC_TOTAL_PRINT_TIME);
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(Requests(sim::kCmdWrite, REG_TOTAL_PRINT_TIME_CLEAR), bRight ? 1 : 0) << pszTyped;
        EXPECT_EQ(strNotice, bRight ? "" : g_strPasswordIncorrect[0]);
    }
    platform::test::SetAccessCodeIterations(0);
}

TEST_F(FactorySetupTest, TheEmptyCodeOpensTheClearByDefault)
{
    Run([&](CDialog& d) {
        // The keypad is confirmed with no key pressed, and the second hook takes the clear dialog
        // that follows.
        pt::OnNextModal([](CDialog& pad) { pt::Click(pad, IDOK); });
        pt::OnNextModal([](CDialog&) {});
        pt::Click(d, IDC_TOTAL_PRINT_TIME_CLEAR);
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_TOTAL_PRINT_TIME_CLEAR), 1);
}

TEST_F(FactorySetupTest, PicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        // The language is global, so it is set before the dialog is built and put back to 0 at the
        // end, or later tests would see Korean texts.
        g_nLanguage = nLanguage;
        Run([&](CDialog& d) {
            EXPECT_TRUE(
                pt::RenderToPng(d, pt::OutputFolder() + "/factory_setup_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
            pt::Click(d, IDCANCEL);
        });
    }
    g_nLanguage = 0;
}

} // namespace
