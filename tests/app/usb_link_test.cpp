// The USB print-data link over the simulated bus: set-up, the endpoint tables, the sender
// thread's bulk transfers, the removal and return of the device, and the shutdown.

#include "platform/installation.h"
#include "platform/message_loop.h"
#include "platform/test_seam.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_data_handover.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/usb_link.h"
#include "sim_controller.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CNoticeWindow : public CPrintDataWindow {
public:
    HDEVNOTIFY RegisterUsbDeviceNotices() override { return nullptr; }
    void UnregisterUsbDeviceNotices(HDEVNOTIFY) override {}
    void CloseProgram(int bAsk) override { closes.push_back(bAsk); }
    std::vector<int> closes;
};

class UsbLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        std::string error;
        ASSERT_TRUE(sim.StartOnFreePortOffset(SimConfig{}, 25, &error)) << error;
        CInstallationSettings& settings = CInstallationSettings::Instance();
        settings.SetString("ControllerAddress", "127.0.0.1");
        settings.SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
        settings.SetString("PrintDataBackend", "simulated");
        CUsbSimBus::Instance().UnplugAll();
        CUsbSimBus::Instance().ResetCounters();
        m_nDevice = CUsbSimBus::Instance().Plug();
        g_pPrintInterfaceWindow = &window;
        g_nPrintInterface = 0;
        InitUsb(&window);
    }
    void TearDown() override
    {
        ShutdownUsb(&window);
        g_pPrintInterfaceWindow = nullptr;
        CUsbSimBus::Instance().UnplugAll();
        sim.Stop();
    }

    // Hands the buffer to the sender and waits until it is idle again.
    CUsbSimBus::Counters Send(std::vector<BYTE>& data, int nStartResult = 0)
    {
        CUsbSimBus::Instance().ResetCounters();
        g_pPrintDataPtr = data.data();
        g_nPrintDataLen = static_cast<DWORD>(data.size());
        EXPECT_EQ(StartUsbTransfer(&window), nStartResult);
        EXPECT_TRUE(platform::WaitUntil([] { return g_bBulkLoopCompleted == 1 && g_bUsbSending == 0; }, 5000));
        return CUsbSimBus::Instance().GetCounters();
    }

    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    CNoticeWindow window;
    int m_nDevice = 0;
};

TEST_F(UsbLinkTest, ListsAndBindsTheBulkOutEndpoint)
{
    EXPECT_TRUE(UsbSenderRunning());
    ASSERT_EQ(g_nUsbEpOutCount, 1);
    EXPECT_EQ(g_arrUsbEpOut[0], "BULK OUT, AltInt - 0 and EpAddr - 0x02");
    ASSERT_EQ(g_nUsbEpInCount, 1);
    EXPECT_EQ(g_arrUsbEpIn[0], "BULK IN, AltInt - 0 and EpAddr - 0x86");
    ASSERT_EQ(SelectUsbDevice(&window), 0);
    BindUsbEndpoints(&window);
    ASSERT_NE(g_pEpBulkOut.load(), nullptr);
    EXPECT_EQ(g_pEpBulkOut.load()->Address, 0x02);
    EXPECT_EQ(g_nUsbXferSize, 1024);
    // USB is chosen over the card.
    EXPECT_EQ(g_printOutput.OpenPrintInterface(0), 0);
    EXPECT_EQ(g_nPrintInterface, 2);
}

TEST_F(UsbLinkTest, SendsABufferInTransfersOfTwoPackets)
{
    ASSERT_EQ(SelectUsbDevice(&window), 0);
    struct Case {
        std::size_t nBytes;
        ULONGLONG nTransfers;
    };
    for (const Case c : {Case{2500, 3}, Case{2048, 2}, Case{0, 0}}) {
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
    OnUsbDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(g_nUsbDeviceGone, 1);
    std::vector<BYTE> data(4096, 1);
    // No device can be opened for the transfer.
    EXPECT_EQ(Send(data, -1).nTransfers, 0u);

    // The device that ends the removed state comes back: the link is bound again.
    CUsbSimBus::Instance().Plug();
    OnUsbDeviceChange(DBT_DEVICEARRIVAL);
    EXPECT_EQ(g_nUsbDeviceGone, 0);
    EXPECT_EQ(g_nPrintInterface, 2);
    EXPECT_EQ(Send(data).nBytes, 4096u);
}

TEST_F(UsbLinkTest, TheShutdownStopsTheSenderAndFreesTheDevice)
{
    EXPECT_EQ(ShutdownUsb(&window), 0);
    EXPECT_FALSE(UsbSenderRunning());
    EXPECT_EQ(g_bUsbThreadRunning, 0);
    EXPECT_EQ(g_pUsbDevice, nullptr);
    EXPECT_EQ(ShutdownUsb(&window), -1);
}

TEST_F(UsbLinkTest, WithoutAnyInterfaceTheOpenFailsSilently)
{
    CUsbSimBus::Instance().UnplugAll();
    CInstallationSettings::Instance().SetString("PrintDataBackend", "libusb");
    EXPECT_EQ(g_printOutput.OpenPrintInterface(0), -1);
    EXPECT_EQ(g_nPrintInterface, 0);
    EXPECT_TRUE(window.closes.empty());
}

} // namespace
