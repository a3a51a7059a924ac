// The output, I/O status and DI/DO tests against the simulated controller: each output's
// switch-on and switch-off bytes, the lamps for a table of input words, the belt position
// and winder texts, and the alternating inputs and outputs with their rest state.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/register_map.h"
#include "platform/static_ctrl.h"
#include "platform/test_seam.h"
#include "screens/host/status_images.h"
#include "screens/machine/di_do_test_dlg.h"
#include "screens/machine/dio_status_dlg.h"
#include "screens/machine/takeup_wait_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "support/dialog_text.h"

#include <QTimer>

#include <algorithm>

namespace {

namespace pt = platform::test;
using helmo_test::Text;
using linktest::Request;
using linktest::RunUntil;

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;
constexpr UINT IDC_TAKEUP_STOP = 1655;
// As many unanswered tries as one transaction makes. A fault with this count uses up one write
// completely, and the next write to the same register gets its reply again.
constexpr int kOneTransaction = 7;
using V = std::vector<BYTE>;

class IoTestsTest : public screentest::LinkDialogTest {
protected:
    IoTestsTest() { ConnectLinkAfresh(); }

    // The control must exist in the dialog, because the pointer from GetDlgItem is used without a
    // check.
    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }

    // Supplies the settings that go into the options block and the lamp pictures that the status
    // test compares by handle.
    screentest::CTestScreenHost screens;
};

// What one mode of the dialog must show and send. The title is expected twice, as window title and
// in control 1192. The off list holds whatever follows the first write, across all registers, so a
// stray write to another register fails the case as well.
struct OutputCase {
    int nMode;
    const char* pszTitle;
    const char* pszButton;
    WORD wRegister;
    V on;
    std::vector<std::pair<WORD, V>> off; // besides the switch-on write, in order
};

TEST_F(IoTestsTest, EachOutputIsSwitchedOnAndOffAgain)
{
    // The options block after a motor test carries the applied winder settings.
    screens.setting.m_nHeadCleaningInterval = 60;
    screens.setting.m_nWinderMode = 1;
    screens.setting.m_nWinderDirection = 1;
    // The expected block mirrors the three settings above: the interval 60 in byte 0, the winder
    // mode in byte 7 and the direction in byte 8. The other 29 bytes are expected to be zero.
    V options(32, 0);
    options[0] = 60;
    options[7] = 1;
    options[8] = 1;
    // clang-format off
    const OutputCase cases[] = {
        {TAKEUP_WINDER_CW, "Winder CW", "STOP", REG_WINDER_MOTOR, {0, 0, 0, 0},
         {{REG_WINDER_MOTOR, {0, 4, 0, 0}}, {REG_MACHINE_OPTIONS, options}}},
        {TAKEUP_UNWINDER_CCW, "Unwinder CCW", "STOP", REG_WINDER_MOTOR, {0, 3, 0, 0},
         {{REG_WINDER_MOTOR, {0, 4, 0, 0}}, {REG_MACHINE_OPTIONS, options}}},
        {TAKEUP_LAMP_RED, "Tower Lamp RED", "OFF", REG_TOWER_LAMP, {1, 0, 0, 0}, {{REG_TOWER_LAMP, {0, 0, 0, 0}}}},
        {TAKEUP_LAMP_ORANGE, "Tower Lamp ORANGE", "OFF", REG_TOWER_LAMP, {0, 1, 0, 0}, {{REG_TOWER_LAMP, {0, 0, 0, 0}}}},
        {TAKEUP_LAMP_GREEN, "Tower Lamp GREEN", "OFF", REG_TOWER_LAMP, {0, 0, 0, 1}, {{REG_TOWER_LAMP, {0, 0, 0, 0}}}},
        {TAKEUP_BUZZER, "BUZZER", "OFF", REG_BUZZER, {1, 0, 0, 0}, {{REG_BUZZER, {0, 0, 0, 0}}}},
    };
    // clang-format on
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.pszTitle);
        // The request log is emptied for each case, because several cases write the same register.
        // Without this, the tower lamp cases would also find the bytes of the lamps before them.
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        CTakeupWaitDlg dlg;
        dlg.m_nMode = c.nMode;
        // The callback has to be registered before DoModal, which does not return until the dialog
        // ends.
        pt::OnNextModal([&](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_TAKEUP_STOP));
            // The button is enabled once the switch-on transaction is over, so from here on the
            // write is in the log and can be checked.
            ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDC_TAKEUP_STOP); }));
            CString strTitle;
            d.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, c.pszTitle);
            EXPECT_EQ(Text(d, 1192), c.pszTitle);
            EXPECT_EQ(Text(d, IDC_TAKEUP_STOP), c.pszButton);
            // Comparing with a one-element list also proves that the output was written only once
            // before the button is pressed.
            EXPECT_EQ(Written(c.wRegister), std::vector<V>{c.on});
            pt::Click(d, IDC_TAKEUP_STOP);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        std::vector<std::pair<WORD, V>> writes = Machine([](CSimMachine& m) {
            std::vector<std::pair<WORD, V>> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == W)
                    out.emplace_back(r.address, r.data);
            return out;
        });
        // Erasing the first element of an empty vector is undefined, so the test stops here if
        // nothing was written.
        ASSERT_FALSE(writes.empty());
        // The first write is the switch-on, already checked in the callback. For "Winder CW" this
        // leaves the motor write {0, 4, 0, 0} followed by the options block, in that order.
        writes.erase(writes.begin());
        EXPECT_EQ(writes, c.off);
    }
}

TEST_F(IoTestsTest, AFailedSwitchOffEndsWithCancelAndAFailedSwitchOnIsNotLookedAt)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    // Seven lost replies fail the switch-on alone. The switch-off to the same register is then
    // answered, and its result decides how the dialog ends, so IDOK is expected.
    Machine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_BUZZER, W, kOneTransaction}); });
    CTakeupWaitDlg on;
    on.m_nMode = TAKEUP_BUZZER;
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDC_TAKEUP_STOP); }));
        pt::Click(d, IDC_TAKEUP_STOP);
    });
    EXPECT_EQ(on.DoModal(), IDOK);

    // With -1 in place of a count the fault outlasts the switch-on, so the switch-off goes
    // unanswered too and the dialog ends with cancel.
    Machine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_TOWER_LAMP, W, -1}); });
    CTakeupWaitDlg off;
    off.m_nMode = TAKEUP_LAMP_BLUE;
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDC_TAKEUP_STOP); }));
        pt::Click(d, IDC_TAKEUP_STOP);
    });
    EXPECT_EQ(off.DoModal(), IDCANCEL);
}

// Bits of the input word (bytes 0-3) and of the status bytes (8-15) of the status block.
struct IoWord {
    const char* name;
    // Goes into bytes 0-3 of the block, low byte first. Bits 7 and 21 together are 0x00200080 and
    // become 80 00 20 00.
    DWORD dwInputs;
    BYTE byStatus0;
    BYTE byStatus1;
    // Shown divided by 1000 with three decimals, so 1500 reads "1.500" and -1500 reads "-1.500".
    int nBeltPosition;
    // Control ids of the lamps expected red; those in the next list are expected blue and the rest
    // grey. Both lists are empty for "every bit", where the colour is taken from the lamp table
    // instead.
    std::vector<UINT> red;
    std::vector<UINT> blue;
    const char* pszWinder;
    const char* pszBelt;
};

TEST_F(IoTestsTest, TheLampsFollowTheInputWordAndTheStatusBytes)
{
    // clang-format off
    const IoWord words[] = {
        {"nothing set", 0, 0, 0, 0, {}, {}, "Winder Auto", "0.000"},
        {"sensors", (1u << 0) | (1u << 1) | (1u << 9), 0x01 | 0x80, 0, 1500, {1313, 1803, 1805, 1795, 1811}, {},
         "Winder Auto", "1.500"},
        {"keys and the manual winder", (1u << 7) | (1u << 21), 0x08, 0x02 | 0x04, -1500, {}, {1823, 1841, 1815, 1827, 1829},
         "Winder Manual", "-1.500"},
        {"every bit", 0xFFFFFFFF, 0xFF, 0xFF, 123456, {}, {}, "Winder Manual", "123.456"},
    };
    // clang-format on
    const HBITMAP hRed = screens.StatusImage(kLampRed);
    const HBITMAP hBlue = screens.StatusImage(kLampBlue);
    const HBITMAP hGrey = screens.StatusImage(kLampGrey);
    for (const IoWord& w : words) {
        SCOPED_TRACE(w.name);
        Machine([&](CSimMachine& m) {
            V block(32, 0);
            for (int k = 0; k < 4; ++k) {
                block[k] = static_cast<BYTE>(w.dwInputs >> (8 * k));
                // The position is made unsigned before it is shifted, so a negative value is split
                // into its two's complement bytes: -1500 is 0xFFFFFA24 and is stored as 24 FA FF
                // FF in bytes 10-13.
                block[10 + k] = static_cast<BYTE>(static_cast<DWORD>(w.nBeltPosition) >> (8 * k));
            }
            block[8] = w.byStatus0;
            block[9] = w.byStatus1;
            m.Registers().Write(REG_IO_STATUS, block);
        });
        CDioStatusDlg dlg;
        pt::OnNextModal([&](CDialog& d) {
            // A read in the log only shows that the request arrived. The belt text is awaited as
            // well, so that the lamps are compared after the reply has reached the dialog.
            ASSERT_TRUE(RunUntil([&] { return Requests(R, REG_IO_STATUS) >= 1 && Text(d, 1616) != ""; }));
            for (int k = 0; k < kDioLamps; ++k) {
                const UINT nLamp = kDioLampTable[k].nLamp;
                const bool bEvery = w.dwInputs == 0xFFFFFFFF;
                // With all input bits set, the lamps not marked as keys must be red and the key
                // lamps blue. In the other rows only the listed ids are lit.
                const bool bRed = std::count(w.red.begin(), w.red.end(), nLamp) || (bEvery && !kDioLampTable[k].bKey);
                const bool bBlue = std::count(w.blue.begin(), w.blue.end(), nLamp) || (bEvery && kDioLampTable[k].bKey);
                EXPECT_EQ(dlg.m_stcLamp[k].GetBitmap(), bRed ? hRed : bBlue ? hBlue : hGrey) << "lamp " << nLamp;
            }
            EXPECT_EQ(Text(d, 1842), w.pszWinder);
            EXPECT_EQ(Text(d, 1616), w.pszBelt);
            pt::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The wait at the top of the callback counts reads, so the log is emptied here to make the
        // next row wait for a read of its own.
        Machine([](CSimMachine& m) { m.ClearRequests(); });
    }
}

TEST_F(IoTestsTest, OkWhileAReadWaitsEndsAtTheNextStep)
{
    CDioStatusDlg dlg;
    // A single late reply keeps the first read pending long enough for the timer below to find the
    // protocol busy.
    Machine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::LateReply, REG_IO_STATUS, R, 1, 150}); });
    pt::OnNextModal([&](CDialog& d) {
        // OK pressed from inside the pending read.
        QTimer poll;
        bool bClicked = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Waits until a transaction is running, and presses OK only once although the timer
            // keeps firing.
            if (bClicked || protocol.m_bBusy != 1)
                return;
            bClicked = true;
            pt::Click(d, IDOK);
            // Directly after the press the dialog must not have been asked to end yet, because the
            // read is still waiting for its reply.
            EXPECT_FALSE(pt::EndRequested(d));
        });
        poll.start(5);
        EXPECT_TRUE(RunUntil([&] { return bClicked; }));
        if (!bClicked)
            pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One read in total shows that no further read was started after OK.
    EXPECT_EQ(Requests(R, REG_IO_STATUS), 1);
}

TEST_F(IoTestsTest, TheDiDoTestAlternatesAndWritesTheOutputsOffAsItCloses)
{
    // Both buttons take the same way out: the outputs are written off and the dialog ends with
    // IDOK, even after Cancel.
    for (const UINT nClose : {IDOK, IDCANCEL}) {
        Machine([](CSimMachine& m) {
            m.ClearRequests();
            m.Registers().Write(REG_DIGITAL_INPUTS, {0x12, 0x34, 0, 0});
        });
        CDiDoTestDlg dlg;
        pt::OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(RunUntil([&] { return Requests(W, REG_DIGITAL_OUTPUTS) >= 2; }));
            pt::Click(d, nClose);
            // Both buttons go off at the press, so a second press cannot interrupt the closing
            // write.
            EXPECT_FALSE(Enabled(d, IDOK));
            EXPECT_FALSE(Enabled(d, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        const std::vector<Request> trace = Machine([](CSimMachine& m) {
            std::vector<Request> t;
            // Status requests are left out, since one between a read and a write would shift the
            // even and odd places checked below.
            for (const SimRequest& r : m.Requests())
                if (r.command != sim::kCmdStatus)
                    t.push_back({r.command, r.address});
            return t;
        });
        ASSERT_GE(trace.size(), 4u);
        // The loop stops before the last entry. If the button is pressed just after a write, the
        // closing write follows it directly, as in R W R W W, and stands at an even place; it is
        // therefore checked separately.
        for (std::size_t k = 0; k + 1 < trace.size(); ++k)
            EXPECT_EQ(trace[k], (k % 2 == 0 ? Request{R, REG_DIGITAL_INPUTS} : Request{W, REG_DIGITAL_OUTPUTS})) << k;
        EXPECT_EQ(trace.back(), (Request{W, REG_DIGITAL_OUTPUTS}));
        for (const V& v : Written(REG_DIGITAL_OUTPUTS))
            EXPECT_EQ(v, (V{0, 0, 0, 0}));
        // The input bytes 0x12, 0x34 are taken low byte first, which gives 0x3412. Only the low 16
        // bits are compared.
        EXPECT_EQ(host.status.m_dwDiInputs & 0xFFFF, 0x3412u);
    }
}

TEST_F(IoTestsTest, PicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        // The language is global, so it is set before the dialogs are built and put back to 0
        // after the loop for the tests that follow.
        g_nLanguage = nLanguage;
        const std::string suffix = nLanguage == 0 ? "en" : "ko";
        CDiDoTestDlg dido;
        pt::OnNextModal([&](CDialog& d) {
            EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/di_do_test_" + suffix + ".png"));
            pt::Click(d, IDOK);
        });
        EXPECT_EQ(dido.DoModal(), IDOK);
        CTakeupWaitDlg lamp;
        lamp.m_nMode = TAKEUP_LAMP_ORANGE;
        pt::OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDC_TAKEUP_STOP); }));
            EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/takeup_wait_" + suffix + ".png"));
            pt::Click(d, IDC_TAKEUP_STOP);
        });
        EXPECT_EQ(lamp.DoModal(), IDOK);
        // Sets input bits 7 and 21 and a few status bits, so the picture does not show only unlit
        // lamps.
        Machine([](CSimMachine& m) { m.Registers().Write(REG_IO_STATUS, {0x80, 0, 0x20, 0, 0, 0, 0, 0, 0x09, 0x04}); });
        CDioStatusDlg status;
        pt::OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(RunUntil([&] { return Text(d, 1616) != ""; }));
            EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/dio_status_" + suffix + ".png"));
            pt::Click(d, IDOK);
        });
        EXPECT_EQ(status.DoModal(), IDOK);
    }
    g_nLanguage = 0;
}

} // namespace
