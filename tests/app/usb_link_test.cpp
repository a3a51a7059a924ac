// The USB print-data link over the simulated bus: set-up, the endpoint tables, the sender
// thread's bulk transfers, the removal and return of the device, and the shutdown.

#include "platform/installation.h"
#include "platform/message_loop.h"
#include "platform/pci_dio14_sim.h"
#include "platform/test_seam.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/usb_link.h"
#include "data_test_pattern.h"
#include "sim_controller.h"
#include "support/fake_print_window.h"
#include "support/run_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Occurrences of the line in the log since the text given was read.
int LoggedSince(const std::string& before, const std::string& line)
{
    // The search starts at the length of the earlier text, which relies on the log only growing in
    // between. Matching is by substring: "USB Thread Break" also finds its longer form, while "USB
    // is connected." does not match "USB is re-connected.".
    const std::string text = helmo_test::RunLogText();
    int n = 0;
    for (std::size_t at = text.find(line, before.size()); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// The print-data device with its bulk endpoints of the packet size given; no OUT endpoint
// when bOut is false.
platform::UsbDeviceInfo DeviceWithEndpoints(WORD nMaxPacket, bool bOut)
{
    platform::UsbDeviceInfo info = CUsbSimBus::DefaultDevice();
    auto& endpoints = info.altSettings.at(0).endpoints;
    for (auto& ep : endpoints)
        ep.maxPacketSize = nMaxPacket;
    // Bit 0x80 of a USB endpoint address gives the direction: set for IN, clear for OUT. So 0x02
    // is removed and 0x86 stays.
    if (!bOut)
        std::erase_if(endpoints, [](const platform::UsbEndpointInfo& ep) { return (ep.address & 0x80) == 0; });
    return info;
}

// The link, the bus, the settings and the chosen interface are shared by the whole process, so
// SetUp brings them to a known state and TearDown undoes what a test may have left. Each test
// starts with one default device plugged in and its endpoints listed, but no interface chosen.
class UsbLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        std::string error;
        ASSERT_TRUE(sim.StartOnFreePortOffset(SimConfig{}, 25, &error)) << error;
        CInstallationSettings& settings = CInstallationSettings::Instance();
        settings.SetString("ControllerAddress", "127.0.0.1");
        // Known only after the start, which picks a free offset, so the settings are written after
        // it.
        settings.SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
        settings.SetString("PrintDataBackend", "simulated");
        CUsbSimBus::Instance().UnplugAll();
        CUsbSimBus::Instance().ResetCounters();
        // The device has to be on the bus before InitUsb below, which lists its endpoints.
        m_nDevice = CUsbSimBus::Instance().Plug();
        g_pPrintInterfaceWindow = &window;
        // 0 means that no interface is chosen; the tests expect 1 for the card and 2 for USB.
        g_nPrintInterface = 0;
        g_usbLink.InitUsb(&window);
    }
    void TearDown() override
    {
        // Fault and delay are taken away first, so that the shutdown does not have to deal with
        // them and the next test does not inherit them.
        CUsbSimBus::Instance().SetTransferFault(CUsbSimBus::TransferFault::None);
        CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(0));
        // The link is shut down while the window it was given still exists. After the test that
        // shuts it down itself, this call just returns -1.
        g_usbLink.ShutdownUsb(&window);
        CSimulatedPciDio14::Instance().Reset();
        g_pPrintInterfaceWindow = nullptr;
        CUsbSimBus::Instance().UnplugAll();
        sim.Stop();
    }

    // Hands the buffer to the sender and waits until it is idle again.
    CUsbSimBus::Counters Send(std::vector<BYTE>& data, int nStartResult = 0)
    {
        // Makes the counters cover this buffer only, apart from a bulk transfer of an earlier loop
        // that is still in progress.
        CUsbSimBus::Instance().ResetCounters();
        // The sender thread reads straight from the caller's buffer, so the vector must stay alive
        // and unchanged until the wait below has ended.
        EXPECT_EQ(g_usbLink.StartUsbTransfer(&window, data.data(), static_cast<DWORD>(data.size())), nStartResult);
        EXPECT_TRUE(platform::WaitUntil(
            [] { return g_usbLink.BulkLoopCompleted() == 1 && g_usbLink.UsbSending() == 0; }, 5000));
        return CUsbSimBus::Instance().GetCounters();
    }

    // Declared first, so it is built before the simulator and the window and destroyed after them.
    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    helmo_test::CFakePrintWindow window;
    int m_nDevice = 0;
};

TEST_F(UsbLinkTest, ListsAndBindsTheBulkOutEndpoint)
{
    EXPECT_TRUE(g_usbLink.UsbSenderRunning());
    ASSERT_EQ(g_usbLink.m_nUsbEpOutCount, 1);
    EXPECT_EQ(g_usbLink.m_arrUsbEpOut[0], "BULK OUT, AltInt - 0 and EpAddr - 0x02");
    ASSERT_EQ(g_usbLink.m_nUsbEpInCount, 1);
    EXPECT_EQ(g_usbLink.m_arrUsbEpIn[0], "BULK IN, AltInt - 0 and EpAddr - 0x86");
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    g_usbLink.BindUsbEndpoints(&window);
    ASSERT_NE(g_usbLink.EpBulkOut(), nullptr);
    EXPECT_EQ(g_usbLink.EpBulkOut()->Address, 0x02);
    // A transfer is two packets long, so 1024 stands for packets of 512 bytes; packets of 500 give
    // 1000 in a later test.
    EXPECT_EQ(g_usbLink.UsbXferSize(), 1024);
    // USB is chosen over the card.
    EXPECT_EQ(g_printOutput.OpenPrintInterface(0), 0);
    EXPECT_EQ(g_nPrintInterface, 2);
}

TEST_F(UsbLinkTest, SendsABufferInTransfersOfTwoPackets)
{
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    struct Case {
        std::size_t nBytes;
        ULONGLONG nTransfers;
    };
    // The count is the size divided by 1024, rounded up: 2500 goes as 1024 + 1024 + 452, 1025
    // needs a second transfer for its last byte, and an empty buffer completes without any.
    for (const Case c : {Case{2500, 3}, Case{2048, 2}, Case{1025, 2}, Case{1024, 1}, Case{1023, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.nBytes);
        std::vector<BYTE> data(c.nBytes, 0x5A);
        const CUsbSimBus::Counters n = Send(data);
        EXPECT_EQ(n.nTransfers, c.nTransfers);
        EXPECT_EQ(n.nBytes, c.nBytes);
        EXPECT_EQ(n.nFailed, 0u);
    }
}

TEST_F(UsbLinkTest, NothingIsSentWhileTheDeviceIsGoneUntilItIsBack)
{
    ASSERT_EQ(g_printOutput.OpenPrintInterface(0), 0);
    CUsbSimBus::Instance().Unplug(m_nDevice);
    // Unplugging changes only the simulated bus; the link learns of it through this notice, which
    // marks the device as gone.
    OnUsbDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(g_usbLink.UsbDeviceGone(), 1);
    std::vector<BYTE> data(4096, 1);
    // No device can be opened for the transfer.
    EXPECT_EQ(Send(data, -1).nTransfers, 0u);

    // The device that ends the removed state comes back: the link is bound again.
    CUsbSimBus::Instance().Plug();
    OnUsbDeviceChange(DBT_DEVICEARRIVAL);
    EXPECT_EQ(g_usbLink.UsbDeviceGone(), 0);
    EXPECT_EQ(g_nPrintInterface, 2);
    EXPECT_EQ(Send(data).nBytes, 4096u);
}

TEST_F(UsbLinkTest, TheShutdownStopsTheSenderAndFreesTheDevice)
{
    EXPECT_EQ(g_usbLink.ShutdownUsb(&window), 0);
    EXPECT_FALSE(g_usbLink.UsbSenderRunning());
    EXPECT_EQ(g_usbLink.UsbThreadRunning(), 0);
    EXPECT_EQ(g_usbLink.UsbDevice(), nullptr);
    // A second shutdown finds nothing left to stop and says so with -1 in place of 0.
    EXPECT_EQ(g_usbLink.ShutdownUsb(&window), -1);
}

TEST_F(UsbLinkTest, WithoutAnyInterfaceTheOpenFailsSilently)
{
    CUsbSimBus::Instance().UnplugAll();
    // An empty bus alone is not enough: with the simulated backend the open would fall back to the
    // card, as the first case of the next test shows.
    CInstallationSettings::Instance().SetString("PrintDataBackend", "libusb");
    EXPECT_EQ(g_printOutput.OpenPrintInterface(0), -1);
    EXPECT_EQ(g_nPrintInterface, 0);
    // Silent also means that the failed open did not ask the print window to close.
    EXPECT_TRUE(window.closes.empty());
}

TEST_F(UsbLinkTest, OnlyAPrintDataDeviceIsChosen)
{
    using Ids = std::pair<WORD, WORD>;
    struct Case {
        std::vector<Ids> devices;
        int nInterface; // chosen; the card is there too
        WORD nVendor;   // of the open device when USB is chosen
        WORD nProduct;
    };
    // The first case has no print-data device and falls back to the card. The second passes over a
    // foreign device plugged in first. In the third both devices qualify, and the one taken is the
    // first plugged, which is also the one with vendor 0x04B4.
    const Case cases[] = {
        {{{0x04B4, 0x00F1}}, 1, 0, 0},
        {{{0x1234, 0x5678}, {0x0547, 0x2000}}, 2, 0x0547, 0x2000},
        {{{0x04B4, 0x1002}, {0x0547, 0x1002}}, 2, 0x04B4, 0x1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nInterface);
        CUsbSimBus::Instance().UnplugAll();
        for (const Ids& ids : c.devices)
            CUsbSimBus::Instance().Plug(CUsbSimBus::DeviceWithIds(ids.first, ids.second));
        EXPECT_EQ(g_printOutput.OpenPrintInterface(0), 0);
        EXPECT_EQ(g_nPrintInterface, c.nInterface);
        // The ids are compared only when USB was chosen; with the card there is no open device to
        // ask.
        if (c.nInterface == 2) {
            ASSERT_TRUE(g_usbLink.UsbDevice()->IsOpen());
            EXPECT_EQ(g_usbLink.UsbDevice()->VendorID, c.nVendor);
            EXPECT_EQ(g_usbLink.UsbDevice()->ProductID, c.nProduct);
        }
    }
    // With no print-data device a transfer finds nothing to send to.
    CUsbSimBus::Instance().UnplugAll();
    CUsbSimBus::Instance().Plug(CUsbSimBus::DeviceWithIds(0x04B4, 0x00F1));
    // The bus was changed without a notice, so the endpoints are listed again by hand.
    g_usbLink.ListUsbEndpoints(&window);
    std::vector<BYTE> data(2048, 1);
    EXPECT_EQ(Send(data, -1).nBytes, 0u);
}

TEST_F(UsbLinkTest, AnArrivalTakesUpOnlyAPrintDataDevice)
{
    struct Case {
        const char* pszName;
        bool bRemoved;
        int nInterface;
        WORD nVendor, nProduct;
        int nGoneAfter;
        int nInterfaceAfter;
        bool bBound;
    };
    // The first device ends the removed state but is not bound, and the second does not even end
    // it; the interface just stays 2 in both. The third is bound and turns interface 0 into 2. The
    // fourth is bound as well, yet the card keeps its place as interface 1.
    const Case cases[] = {
        {"re-open device only", true, 2, 0x04B4, 0x00F1, 0, 2, false},
        {"another device", true, 2, 0x1234, 0x5678, 1, 2, false},
        {"print-data device", true, 0, 0x0547, 0x1002, 0, 2, true},
        {"while the card prints", false, 1, 0x0547, 0x1002, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CUsbSimBus::Instance().UnplugAll();
        // A link set up anew binds nothing; the removal is the notice's part in the link.
        g_usbLink.ShutdownUsb(&window);
        // The bus is empty at this point, so the new link has no device until the one of the case
        // is plugged in below.
        g_usbLink.InitUsb(&window);
        if (c.bRemoved)
            g_usbLink.UsbDeviceRemoved();
        g_nPrintInterface = c.nInterface;
        const std::string before = helmo_test::RunLogText();
        CUsbSimBus::Instance().Plug(CUsbSimBus::DeviceWithIds(c.nVendor, c.nProduct));
        OnUsbDeviceChange(DBT_DEVICEARRIVAL);
        EXPECT_EQ(g_usbLink.UsbDeviceGone(), c.nGoneAfter);
        EXPECT_EQ(g_nPrintInterface, c.nInterfaceAfter);
        EXPECT_EQ(g_usbLink.EpBulkOut() != nullptr, c.bBound);
        // With no log text to compare against, the log checks are left out and only the state
        // counts.
        if (!before.empty()) {
            EXPECT_EQ(LoggedSince(before, "USB is connected."), 1);
            // Every arrival is logged as connected, but as re-connected only when the endpoint was
            // bound.
            EXPECT_EQ(LoggedSince(before, "USB is re-connected."), c.bBound ? 1 : 0);
        }
    }
}

TEST_F(UsbLinkTest, ATransferThatFailsMovesNothingOrReportsMoreThanItWasGivenStopsTheLoop)
{
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    for (const auto fault : {CUsbSimBus::TransferFault::Fail, CUsbSimBus::TransferFault::MovesNothing,
                             CUsbSimBus::TransferFault::ReportsMore}) {
        CUsbSimBus::Instance().SetTransferFault(fault);
        const std::string before = helmo_test::RunLogText();
        std::vector<BYTE> data(8192, 7);
        // The start itself succeeds, since the fault shows only in the sender's loop. Send also
        // waits for the loop to end, so the next fault is set while the sender is idle.
        const CUsbSimBus::Counters n = Send(data);
        EXPECT_EQ(n.nBytes, 0u);
        // 8192 bytes would take eight transfers, so a single failure shows that the loop did not
        // go on to the others.
        EXPECT_EQ(n.nFailed, 1u) << "the loop ends at the first";
        if (!before.empty()) {
            EXPECT_EQ(LoggedSince(before, "USB Thread Break : Maybe Device Gone."), 1);
        }
    }
}

TEST_F(UsbLinkTest, ARemovalDuringATransferStopsItBeforeTheNextBulkTransfer)
{
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(30));
    // 64 KiB are 64 transfers of 1024 bytes, close to two seconds at 30 ms each, so the removal
    // falls well inside the buffer.
    std::vector<BYTE> data(64 * 1024, 3);
    ASSERT_EQ(g_usbLink.StartUsbTransfer(&window, data.data(), static_cast<DWORD>(data.size())), 0);
    ASSERT_TRUE(platform::WaitUntil([] { return CUsbSimBus::Instance().GetCounters().nTransfers >= 1; }, 5000));
    CUsbSimBus::Instance().Unplug(m_nDevice);
    OnUsbDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    // The notice has dropped the endpoint by the time it returns, although the sender's loop may
    // still be running.
    EXPECT_EQ(g_usbLink.EpBulkOut(), nullptr);
    // The loop must have ended before the byte count is final and before the local buffer goes
    // away.
    ASSERT_TRUE(platform::WaitUntil([] { return !g_usbLink.UsbTransferRunning(); }, 5000));
    EXPECT_LT(CUsbSimBus::Instance().GetCounters().nBytes, data.size());
}

TEST_F(UsbLinkTest, ANewTransferWaitsForTheLoopOfTheOldOneToEnd)
{
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(20));
    std::vector<BYTE> first(64 * 1024, 1);
    std::vector<BYTE> second(3000, 2);
    ASSERT_EQ(g_usbLink.StartUsbTransfer(&window, first.data(), static_cast<DWORD>(first.size())), 0);
    // The second start has to meet a loop that is really sending; otherwise there would be no old
    // transfer to wait for.
    ASSERT_TRUE(platform::WaitUntil([] { return g_usbLink.UsbSending() == 1; }, 5000));
    const CUsbSimBus::Counters n = Send(second);
    // The old loop stopped after its bulk transfer in progress; the new buffer went whole.
    EXPECT_LE(n.nTransfers, 4u);
    EXPECT_EQ(g_usbLink.UsbSendPtr(), second.data() + second.size());
    EXPECT_GE(n.nBytes, second.size());
    // Whatever exceeds the second buffer must be whole transfers of the old one: 0 or 1024 bytes
    // here.
    EXPECT_EQ((n.nBytes - second.size()) % 1024, 0u);
}

TEST_F(UsbLinkTest, TheUserInterfaceThreadTakesTheDeviceBeforeTheSendersNextBulkTransfer)
{
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(20));
    // 32 transfers at 20 ms each last over half a second, long enough for the five binds to fall
    // between them.
    std::vector<BYTE> data(32 * 1024, 4);
    ASSERT_EQ(g_usbLink.StartUsbTransfer(&window, data.data(), static_cast<DWORD>(data.size())), 0);
    ASSERT_TRUE(platform::WaitUntil([] { return CUsbSimBus::Instance().GetCounters().nTransfers >= 1; }, 5000));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ULONGLONG nBefore = CUsbSimBus::Instance().GetCounters().nTransfers;
        // A bind holds the device: it waits for the bulk transfer in progress only.
        g_usbLink.BindUsbEndpoints(&window);
        EXPECT_LE(CUsbSimBus::Instance().GetCounters().nTransfers, nBefore + 1);
    }
    ASSERT_TRUE(platform::WaitUntil([] { return !g_usbLink.UsbTransferRunning(); }, 5000));
    // Binding again in mid-buffer neither loses nor repeats a piece: the byte count equals the
    // buffer size exactly.
    EXPECT_EQ(CUsbSimBus::Instance().GetCounters().nBytes, data.size()) << "the transfer went on whole";
}

TEST_F(UsbLinkTest, AShortTransferSendsTheRestInTheNextAndTheWholeBufferArrivesInOrder)
{
    // 1,000 bytes per bulk transfer, so that the 1 MiB block ends in a shorter last piece.
    CUsbSimBus::Instance().UnplugAll();
    CUsbSimBus::Instance().Plug(DeviceWithEndpoints(500, true));
    g_usbLink.ListUsbEndpoints(&window);
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    // -1 until the controller has judged the block, then 1 for a match and 0 for a mismatch. It is
    // atomic because the simulator's callback writes it while this test polls it.
    std::atomic<int> nMatched{-1};
    // Set before sending, so that the controller is already expecting the block when its first
    // bytes arrive.
    sim.WithMachine([&](CSimMachine& m) { m.PrintInput().ExpectDataTest([&](bool b) { nMatched = b ? 1 : 0; }); });
    CUsbSimBus::Instance().SetTransferFault(CUsbSimBus::TransferFault::Short);
    std::vector<BYTE> data = sim::DataTestPattern();
    const std::string before = helmo_test::RunLogText();
    const CUsbSimBus::Counters n = Send(data);
    EXPECT_EQ(g_usbLink.UsbXferSize(), 1000);
    EXPECT_EQ(n.nFailed, 0u);
    EXPECT_EQ(n.nBytes, data.size());
    // Half of 1000 is 500 bytes a time, so 1,048,576 bytes need at least 2098 transfers; the bound
    // works out at 2097.
    EXPECT_GT(n.nTransfers, 2 * data.size() / 1000) << "each transfer moved half of what it was given";
    // The pointer ends exactly behind the buffer because it advances by what was moved, not by
    // what was asked for.
    EXPECT_EQ(g_usbLink.UsbSendPtr(), data.data() + data.size());
    ASSERT_TRUE(platform::WaitUntil([&] { return nMatched != -1; }, 5000));
    EXPECT_EQ(nMatched, 1) << "the controller got the block whole and in order";
    if (!before.empty()) {
        EXPECT_EQ(LoggedSince(before, "USB Thread Break"), 0);
    }
}

TEST_F(UsbLinkTest, ADeviceWithoutABulkOutEndpointIsLoggedAtEachTransferStartWithoutAMessageBox)
{
    // Empties the list of boxes, so that the check at the end sees only those of this test.
    platform::test::TakeUnansweredModals();
    CUsbSimBus::Instance().UnplugAll();
    CUsbSimBus::Instance().Plug(DeviceWithEndpoints(512, false));
    g_usbLink.ListUsbEndpoints(&window);
    ASSERT_EQ(g_usbLink.m_nUsbEpOutCount, 0);
    ASSERT_EQ(g_usbLink.m_nUsbEpInCount, 1);
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    const std::string before = helmo_test::RunLogText();
    std::vector<BYTE> data(2048, 9);
    // The start still returns 0 here: a device was selected, and the lack of an endpoint shows
    // only as nothing sent.
    EXPECT_EQ(Send(data).nBytes, 0u);
    EXPECT_EQ(Send(data).nBytes, 0u);
    EXPECT_EQ(g_usbLink.EpBulkOut(), nullptr);
    // An arrival binds nothing either.
    ASSERT_EQ(g_usbLink.UsbDeviceGone(), 0);
    OnUsbDeviceChange(DBT_DEVICEARRIVAL);
    EXPECT_EQ(g_usbLink.EpBulkOut(), nullptr);
    EXPECT_TRUE(platform::test::TakeUnansweredModals().empty());
    if (!before.empty()) {
        // One line for each of the two sends; the arrival adds none.
        EXPECT_EQ(LoggedSince(before, "USB Error : Out EndPoint Count = 0."), 2);
        EXPECT_EQ(LoggedSince(before, "g_pEpBulkOut, g_pEpBulkIn = NULL"), 0);
    }
}

TEST_F(UsbLinkTest, AnOutAddressTheDeviceDoesNotHaveIsShownInAMessageBox)
{
    platform::test::TakeUnansweredModals();
    ASSERT_EQ(g_usbLink.SelectUsbDevice(&window), 0);
    // The bind takes the address from this text, not from the device. With 0x04 written in, it
    // looks for an endpoint that the device, which has 0x02, cannot offer.
    g_usbLink.m_arrUsbEpOut[0] = "BULK OUT, AltInt - 0 and EpAddr - 0x04";
    g_usbLink.BindUsbEndpoints(&window);
    EXPECT_EQ(g_usbLink.EpBulkOut(), nullptr);
    EXPECT_EQ(platform::test::TakeUnansweredModals(),
              (std::vector<CString>{"USB Error : g_pEpBulkOut, g_pEpBulkIn = NULL"}));
}

} // namespace
