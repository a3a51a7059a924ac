// The multi-mode wait dialog against the simulated controller: the register trace and the
// ending of each mode, the print-data path test over the simulated card and the simulated
// USB device with the controller's verdict, and the test block itself.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/register_map.h"
#include "platform/pci_dio14_sim.h"
#include "platform/test_seam.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_interface.h"
#include "print/engine/usb_link.h"
#include "screens/machine/data_test_pattern.h"
#include "screens/machine/wait_dlg.h"
#include "screens/support/test_screen_host.h"
#include "support/fake_print_window.h"

#include <memory>

namespace {

namespace pt = platform::test;
using linktest::Request;
using linktest::RunUntil;

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;
// Lost replies that fail exactly one transaction: the request and its six resends.
constexpr int kOneTransaction = 7;

// Fixture for tests that run the dialog over either print path. The card simulator, the USB bus,
// g_pPrintInterfaceWindow and g_nPrintInterface are all shared by the whole process, so the
// constructor and destructor bracket each test with a reset. A test that sets g_nPrintInterface
// itself relies on the destructor to put it back to 0.
class WaitDlgTest : public screentest::LinkDialogTest {
protected:
    WaitDlgTest()
    {
        CSimulatedPciDio14::Instance().Reset();
        g_pPrintInterfaceWindow = &window;
        ConnectLinkAfresh();
    }
    // USB is shut down only when UseUsb brought it up, and while window still exists, because
    // ShutdownUsb is handed its address. The link is closed before the simulated device is
    // unplugged, and the global window pointer is cleared last so that it does not dangle once the
    // member is destroyed.
    ~WaitDlgTest() override
    {
        if (bUsb) {
            g_usbLink.ShutdownUsb(&window);
            CUsbSimBus::Instance().UnplugAll();
        }
        CSimulatedPciDio14::Instance().Reset();
        g_pPrintInterfaceWindow = nullptr;
        g_nPrintInterface = 0;
    }
    // Sets bUsb first so that the destructor cleans up even if a later step fails. The device is
    // plugged in before InitUsb, which is then called with a device on the bus, and UnplugAll
    // beforehand leaves exactly one plugged. Value 2 selects USB, as 1 selects the card in the
    // tests below.
    void UseUsb()
    {
        bUsb = true;
        CUsbSimBus::Instance().UnplugAll();
        CUsbSimBus::Instance().Plug();
        g_usbLink.InitUsb(&window);
        g_nPrintInterface = 2;
    }
    // Runs one dialog to its end and returns its DoModal result. The position and solenoid matter
    // to the cleaner tests; the other callers leave them at 0.
    INT_PTR Run(int nMode, int nCleanerPos = 0, int nPurgeSolenoid = 0)
    {
        CWaitDlg dlg;
        dlg.m_strTitle = "Wait... (Test)";
        dlg.m_strText = "Wait... (Test)";
        dlg.m_nMode = nMode;
        dlg.m_nCleanerPos = nCleanerPos;
        dlg.m_nPurgeSolenoid = nPurgeSolenoid;
        // The hook has to be set before DoModal, which does not return until the dialog has ended.
        // It also checks that the caller's m_strTitle reaches the window title.
        pt::OnNextModal([](CDialog& d) {
            CString strTitle;
            d.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Wait... (Test)");
        });
        return dlg.DoModal();
    }

    screentest::CTestScreenHost screens;
    helmo_test::CFakePrintWindow window;
    bool bUsb = false;
};

// One row of the mode table. The script runs on the simulated machine just before the dialog
// opens, and nullptr leaves the machine at the loop's defaults. The trace holds the expected
// command and address pairs in order, without their data.
struct ModeCase {
    const char* name;
    int nMode;
    std::function<void(CSimMachine&)> script;
    INT_PTR nResult;
    std::vector<Request> trace;
};

// Trace lists a run of the same request once. In the row where the SDRAM start is refused once,
// seven sends go unanswered and a further one succeeds, yet the trace has a single start write. A
// fault count of -1 lasts until the faults are cleared, so those rows end with IDCANCEL. The check
// modes only read: for the SDRAM check the first byte decides, {1, 0} ending with IDOK and {0, 1}
// with IDCANCEL. Mode 7 matches nothing and must cancel without sending a request.
TEST_F(WaitDlgTest, EachModeSendsItsRegistersAndEndsAsTheControllerSays)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    // clang-format off
    const ModeCase cases[] = {
        {"purge position", WAIT_PURGE_POSITION, nullptr, IDOK,
         {{W, REG_CLEAN_GAP_SET_START}, {R, REG_CLEAN_GAP_SET_DONE}}},
        {"purge position refused", WAIT_PURGE_POSITION,
         [](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_CLEAN_GAP_SET_START, W, -1}); }, IDCANCEL,
         {{W, REG_CLEAN_GAP_SET_START}}},
        {"home return", WAIT_HOME_RETURN, nullptr, IDOK,
         {{W, REG_CLEAN_HOME_RETURN_START}, {R, REG_CLEAN_HOME_RETURN_DONE}}},
        {"home poll fails", WAIT_HOME_RETURN,
         [](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_CLEAN_HOME_RETURN_DONE, R, -1}); },
         IDCANCEL, {{W, REG_CLEAN_HOME_RETURN_START}, {R, REG_CLEAN_HOME_RETURN_DONE}}},
        {"cleaner", WAIT_CLEANER, nullptr, IDOK, {{W, REG_CLEANER}}},
        {"cleaner refused", WAIT_CLEANER,
         [](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_CLEANER, W, -1}); }, IDCANCEL,
         {{W, REG_CLEANER}}},
        {"SDRAM passes", WAIT_SDRAM_TEST, nullptr, IDOK, {{W, REG_SDRAM_TEST_START}, {R, REG_SDRAM_TEST_RESULT}}},
        {"SDRAM finished but failed", WAIT_SDRAM_TEST,
         [](CSimMachine& m) { m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 0}); }, IDCANCEL,
         {{W, REG_SDRAM_TEST_START}, {R, REG_SDRAM_TEST_RESULT}}},
        {"SDRAM start refused once is written again", WAIT_SDRAM_TEST,
         [](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_SDRAM_TEST_START, W, kOneTransaction}); }, IDOK,
         {{W, REG_SDRAM_TEST_START}, {R, REG_SDRAM_TEST_RESULT}}},
        {"SDRAM check of a failed test that finished", WAIT_SDRAM_TEST_CHECK,
         [](CSimMachine& m) { m.Registers().Write(REG_SDRAM_TEST_RESULT, {1, 0}); }, IDOK,
         {{R, REG_SDRAM_TEST_RESULT}}},
        {"SDRAM check of an unfinished test", WAIT_SDRAM_TEST_CHECK,
         [](CSimMachine& m) { m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 1}); }, IDCANCEL,
         {{R, REG_SDRAM_TEST_RESULT}}},
        {"data check finished", WAIT_DATA_TEST_CHECK,
         [](CSimMachine& m) { m.Registers().Write(REG_DATA_TEST_RESULT, {1, 0}); }, IDOK, {{R, REG_DATA_TEST_RESULT}}},
        {"data check read fails", WAIT_DATA_TEST_CHECK,
         [](CSimMachine& m) {
             // The register already says finished, so the IDCANCEL of this row can come only from
             // the failed read.
             m.Registers().Write(REG_DATA_TEST_RESULT, {1, 1});
             m.Faults().Add({SimReplyFault::NoReply, REG_DATA_TEST_RESULT, R, -1});
         },
         IDCANCEL, {{R, REG_DATA_TEST_RESULT}}},
        {"no such mode", 7, nullptr, IDCANCEL, {}},
    };
    // clang-format on
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one machine, so each starts with an empty request list and no faults from
        // the row before. The SDRAM result is set to {0, 1} ahead of the script, which lets a
        // script overwrite it; swapping the two would undo the rows that write {0, 0} or {1, 0}.
        Machine([&](CSimMachine& m) {
            m.ClearRequests();
            m.Faults().Clear();
            m.Registers().Write(REG_SDRAM_TEST_RESULT, {0, 1});
            if (c.script)
                c.script(m);
        });
        EXPECT_EQ(Run(c.nMode), c.nResult);
        EXPECT_EQ(Trace(), c.trace);
    }
}

// Byte 0 of the cleaner write is the position and byte 1 the solenoid. The two runs differ only in
// position, so the payloads go from {1, 1, 0, 0} to {0, 1, 0, 0}.
TEST_F(WaitDlgTest, TheCleanerWriteCarriesPositionAndSolenoid)
{
    EXPECT_EQ(Run(WAIT_CLEANER, 1, 1), IDOK);
    EXPECT_EQ(Run(WAIT_CLEANER, 0, 1), IDOK);
    EXPECT_EQ(Written(REG_CLEANER), (std::vector<std::vector<BYTE>>{{1, 1, 0, 0}, {0, 1, 0, 0}}));
}

// An outcome of 2 in the done register is neither success nor failure for the purge move. The test
// lets four reads go by, checks that nobody has asked the dialog to end, then writes 1 into byte 0
// itself; the next poll sees it and the dialog ends with IDOK.
TEST_F(WaitDlgTest, APurgeMoveReportingTwoKeepsPolling)
{
    Machine([](CSimMachine& m) { m.SetActionOutcome(REG_CLEAN_GAP_SET_START, 2); });
    CWaitDlg dlg;
    dlg.m_nMode = WAIT_PURGE_POSITION;
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(RunUntil([&] { return Requests(R, REG_CLEAN_GAP_SET_DONE) >= 4; }));
        EXPECT_FALSE(pt::EndRequested(d));
        Machine([](CSimMachine& m) { m.Registers().SetByte(REG_CLEAN_GAP_SET_DONE, 0, 1); });
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(WaitDlgTest, TheDataTestPassesOverTheCardAndFailsOnAMismatch)
{
    g_nPrintInterface = 1;
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDOK);
    EXPECT_EQ(Trace(),
              (std::vector<Request>{{W, REG_DATA_PATH_INIT}, {W, REG_DATA_TEST_START}, {R, REG_DATA_TEST_RESULT}}));
    EXPECT_EQ(Written(REG_DATA_PATH_INIT), (std::vector<std::vector<BYTE>>{{0xCF, 0, 0, 0}}));
    // The whole block went through the card exactly once. This is checked before the second run,
    // which would add to the same counter.
    EXPECT_EQ(CSimulatedPciDio14::Instance().GetCounters().nBytes, kDataTestBytes);

    // Spoiling applies to the next block only, so it is armed after the passing run. The
    // controller then reports the mismatch, and the dialog cancels without a message box.
    Machine([](CSimMachine& m) { m.PrintInput().SpoilNextTestBlock(); });
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDCANCEL);
    EXPECT_TRUE(boxes.texts.empty());
}

// On the card a refused start does not hold back the block. The first attempt writes the path
// init, fails the start after seven lost replies and still sends; the next tick repeats both
// writes, and this time the start is answered. Hence two blocks in the byte counter but only one
// read of the result.
TEST_F(WaitDlgTest, ARefusedStartOnTheCardStillSendsAndTheNextTickTriesAgain)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    g_nPrintInterface = 1;
    Machine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_DATA_TEST_START, W, kOneTransaction}); });
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDOK);
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_DATA_PATH_INIT},
                                             {W, REG_DATA_TEST_START},
                                             {W, REG_DATA_PATH_INIT},
                                             {W, REG_DATA_TEST_START},
                                             {R, REG_DATA_TEST_RESULT}}));
    EXPECT_EQ(CSimulatedPciDio14::Instance().GetCounters().nBytes, 2 * kDataTestBytes);
}

// A card that fails to open is final: one message box, one close request to the print window with
// argument 0, and no start write. The controller is therefore never left waiting for a block.
TEST_F(WaitDlgTest, ACardThatCannotOpenEndsTheTestAndAsksToClose)
{
    g_nPrintInterface = 1;
    CSimulatedPciDio14::Instance().SetInitFails(true);
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"(DAQ) PCIe-DIO14 Card Open Error"});
    EXPECT_EQ(window.closes, std::vector<int>{0});
    EXPECT_EQ(Requests(W, REG_DATA_TEST_START), 0);
}

TEST_F(WaitDlgTest, NoPrintInterfaceEndsTheTestWithCancel)
{
    g_nPrintInterface = 0;
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDCANCEL);
    EXPECT_EQ(Requests(W, REG_DATA_TEST_START), 0);
}

TEST_F(WaitDlgTest, TheDataTestPassesOverUsbAndFailsOnAMismatch)
{
    UseUsb();
    // Counting starts after UseUsb, so the total covers only what the dialog sends. The card's
    // counter staying at 0 shows that the block took the USB path alone.
    CUsbSimBus::Instance().ResetCounters();
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDOK);
    EXPECT_EQ(CUsbSimBus::Instance().GetCounters().nBytes, kDataTestBytes);
    EXPECT_EQ(CSimulatedPciDio14::Instance().GetCounters().nBytes, 0u);

    Machine([](CSimMachine& m) { m.PrintInput().SpoilNextTestBlock(); });
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDCANCEL);
}

// Unlike the card, USB sends no block when the start is refused.
TEST_F(WaitDlgTest, ARefusedStartOnUsbSendsNothing)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    UseUsb();
    CUsbSimBus::Instance().ResetCounters();
    CWaitDlg dlg;
    dlg.m_nMode = WAIT_DATA_TEST;
    Machine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, REG_DATA_TEST_START, W, -1}); });
    pt::OnNextModal([&](CDialog&) {
        // A second path init means that one whole attempt has failed and a new one has begun. At
        // that point the mode is unchanged and no byte has gone out. Clearing the faults lets a
        // later start succeed, and the total of exactly one block then proves that the refused
        // attempts sent nothing.
        ASSERT_TRUE(RunUntil([&] { return Requests(W, REG_DATA_PATH_INIT) >= 2; }));
        EXPECT_EQ(dlg.m_nMode, WAIT_DATA_TEST);
        EXPECT_EQ(CUsbSimBus::Instance().GetCounters().nBytes, 0u);
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(CUsbSimBus::Instance().GetCounters().nBytes, kDataTestBytes);
}

TEST_F(WaitDlgTest, AnEarlierUsbTransferIsStoppedBeforeTheTestBlockGoesOut)
{
    UseUsb();
    // A long transfer of something else still under way.
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(50));
    std::vector<BYTE> other(64 * 1024 * 1024, 0);
    ASSERT_EQ(g_usbLink.StartUsbTransfer(&window, other.data(), static_cast<DWORD>(other.size())), 0);
    ASSERT_TRUE(RunUntil([] { return g_usbLink.UsbTransferRunning(); }));
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(0));
    EXPECT_EQ(Run(WAIT_DATA_TEST), IDOK);
    // The count includes the test block and is still below the 67108864 bytes of the first
    // transfer, so that transfer was cut short.
    EXPECT_LT(CUsbSimBus::Instance().GetCounters().nBytes, other.size());
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(0));
}

TEST(DataTestPattern, WordsOfTheBlock)
{
    // Filled with 0xEE beforehand, so that a byte the pattern function skips shows up as neither 0
    // nor a pattern value.
    std::vector<BYTE> block(kDataTestBytes, 0xEE);
    FillDataTestPattern(block.data());
    auto bytes = [&](std::size_t at) { return std::vector<BYTE>(block.begin() + at, block.begin() + at + 4); };
    using V = std::vector<BYTE>;
    EXPECT_EQ(bytes(0), (V{0, 0, 0, 0}));
    EXPECT_EQ(bytes(4), (V{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes(8), (V{0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(bytes(12), (V{0xAA, 0xAA, 0xAA, 0xAA}));
    // Words 4 to 35 walk a single bit from bit 0 to bit 31: byte 140 is word 35, and 0x80 in its
    // last byte is bit 31.
    EXPECT_EQ(bytes(16), (V{0x01, 0, 0, 0}));
    EXPECT_EQ(bytes(140), (V{0, 0, 0, 0x80}));
    // Then each byte lane counts up in turn, lowest first, with the lanes 256 words apart. Lane 0
    // holds 0x01 at word 37 and 0xFF at word 291, which is 37 + 254. Value 1 of the next lanes is
    // at words 293, 549 and 805.
    EXPECT_EQ(bytes(4 * 37), (V{0x01, 0, 0, 0}));
    EXPECT_EQ(bytes(4 * 291), (V{0xFF, 0, 0, 0}));
    EXPECT_EQ(bytes(4 * 293), (V{0, 0x01, 0, 0}));
    EXPECT_EQ(bytes(4 * 547), (V{0, 0xFF, 0, 0}));
    EXPECT_EQ(bytes(4 * 549), (V{0, 0, 0x01, 0}));
    EXPECT_EQ(bytes(4 * 805), (V{0, 0, 0, 0x01}));
    EXPECT_EQ(bytes(4 * 1059), (V{0, 0, 0, 0xFF}));
    // Word 1059 is the last one counted and ends at byte 4239, so everything from 4240 on must be
    // zero.
    for (std::size_t i = 4240; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << "byte " << i;
}

} // namespace
