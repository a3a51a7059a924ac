// The USB layer over the simulated bus (and libusb where no device is present).

#include "platform/cyapi.h"
#include "platform/installation.h"
#include "platform/usb_device_notify.h"
#include "platform/usb_sim_bus.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <thread>

using simtest::RunUntil;
using simtest::SyntheticJob;

namespace {

// Each test gets its own simulator in fx, which lives from before SetUp until after TearDown, so
// the controller is there for as long as the test plugs and transfers. The bus is one instance
// shared by the whole process, so devices left by one test would show up in the next; it is
// emptied on both sides of a test.
class Usb : public ::testing::Test {
protected:
    void SetUp() override
    {
        bus().UnplugAll();
        // Zeroed here so that a test can compare the transfer and byte counts exactly with what it
        // sent itself.
        bus().ResetCounters();
    }
    void TearDown() override { bus().UnplugAll(); }

    static CUsbSimBus& bus() { return CUsbSimBus::Instance(); }

    // A device unlike the default one: setting 0 has one bulk endpoint and setting 1 has two
    // others. With the control endpoint added, they count 2 and 3.
    static platform::UsbDeviceInfo TwoSettings()
    {
        platform::UsbDeviceInfo info;
        info.vendorId = 0x0547;
        info.productId = 0x1002;
        info.altSettings.push_back({{{0x02, platform::kUsbAttrBulk, 512}}});
        info.altSettings.push_back({{{0x04, platform::kUsbAttrBulk, 1024}, {0x81, platform::kUsbAttrInterrupt, 64}}});
        return info;
    }

    simtest::SimFixture fx;
};

} // namespace

TEST_F(Usb, TheDeviceShowsItsIdsAndEndpoints)
{
    EXPECT_EQ(CCyUSBDevice().DeviceCount(), 0);
    bus().Plug();
    CCyUSBDevice dev; // opens the first device
    ASSERT_TRUE(dev.IsOpen());
    EXPECT_EQ(dev.DeviceCount(), 1);
    EXPECT_EQ(dev.VendorID, 0x0547);
    EXPECT_EQ(dev.ProductID, 0x1002);
    // This is the highest setting number, not how many settings there are: one setting gives 0,
    // two give 1.
    EXPECT_EQ(dev.AltIntfcCount(), 0);
    // The control endpoint counts too, at index 0, beside 0x02 and 0x86.
    ASSERT_EQ(dev.EndPointCount(), 3);
    EXPECT_EQ(dev.EndPoints[0], dev.ControlEndPt);
    EXPECT_EQ(dev.EndPointOf(0), dev.ControlEndPt);

    CCyUSBEndPoint* out = dev.EndPointOf(0x02);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(dynamic_cast<CCyBulkEndPoint*>(out), nullptr);
    EXPECT_EQ(out->Attributes, 2);
    EXPECT_FALSE(out->bIn);
    EXPECT_EQ(out->MaxPktSize, 512);
    ASSERT_NE(dev.EndPointOf(0x86), nullptr);
    // The top bit of an endpoint address is its direction: 0x86 has it set and reads, 0x02 has it
    // clear and writes.
    EXPECT_TRUE(dev.EndPointOf(0x86)->bIn);
    EXPECT_EQ(dev.EndPointOf(0x05), nullptr);

    // Another interface class has no devices.
    GUID other = CYUSBDRV_GUID;
    // One flipped bit is enough to make this a different interface class.
    other.Data1 ^= 1;
    CCyUSBDevice none(nullptr, other);
    EXPECT_EQ(none.DeviceCount(), 0);
    EXPECT_FALSE(none.IsOpen());
}

TEST_F(Usb, DevicesByIndexAndTheirAlternateSettings)
{
    bus().Plug();
    bus().Plug(TwoSettings());
    // FALSE keeps the constructor from opening the first device, so the test can choose one by
    // index.
    CCyUSBDevice dev(nullptr, CYUSBDRV_GUID, FALSE);
    EXPECT_FALSE(dev.IsOpen());
    ASSERT_EQ(dev.DeviceCount(), 2);
    ASSERT_TRUE(dev.Open(1));
    EXPECT_EQ(dev.VendorID, 0x0547);
    EXPECT_EQ(dev.ProductID, 0x1002);
    ASSERT_EQ(dev.AltIntfcCount(), 1) << "settings 0 to 1";
    EXPECT_EQ(dev.EndPointCount(), 2);
    // Changing the setting replaces the endpoint list: 0x02 belongs to setting 0 and must be gone
    // afterwards.
    ASSERT_TRUE(dev.SetAltIntfc(1));
    EXPECT_EQ(dev.AltIntfc(), 1);
    EXPECT_EQ(dev.EndPointCount(), 3);
    EXPECT_EQ(dev.EndPointOf(0x02), nullptr);
    ASSERT_NE(dev.EndPointOf(0x04), nullptr);
    EXPECT_EQ(dev.EndPointOf(0x04)->MaxPktSize, 1024);
    EXPECT_EQ(dev.EndPointOf(0x81)->Attributes, 3);
    EXPECT_FALSE(dev.SetAltIntfc(2));
    // A failed Open also closes what was open: device 1 was in use until here.
    EXPECT_FALSE(dev.Open(2));
    EXPECT_FALSE(dev.IsOpen());
}

TEST_F(Usb, BulkTransfersHandTheirDataToTheController)
{
    bus().Plug();
    CCyUSBDevice dev;
    CCyUSBEndPoint* out = dev.EndPointOf(0x02);
    ASSERT_NE(out, nullptr);
    out->TimeOut = INFINITE;
    // Two packets of 512 bytes make transfers of 1024.
    const ULONG xfer = 2u * out->MaxPktSize;
    out->SetXferSize(xfer);
    EXPECT_EQ(out->GetXferSize(), xfer);

    SyntheticJob job;
    std::vector<BYTE> stream = job.All();
    std::size_t sent = 0;
    int transfers = 0;
    while (sent < stream.size()) {
        // The last transfer carries only the rest: a stream of 2500 bytes would go as 1024, 1024
        // and 452.
        LONG len = static_cast<LONG>(std::min<std::size_t>(xfer, stream.size() - sent));
        // XferData writes the length it moved back into len, so the length asked for is kept
        // apart.
        const LONG wanted = len;
        ASSERT_TRUE(out->XferData(stream.data() + sent, len));
        ASSERT_EQ(len, wanted) << "the length moved";
        sent += static_cast<std::size_t>(len);
        ++transfers;
    }
    // A finished transfer does not mean that the job is decoded, so the test waits for the job's
    // end. The list is checked for being empty before jobs[0] is read.
    ASSERT_TRUE(RunUntil([&] {
        return fx.sim.WithMachine([](CSimMachine& m) {
            const auto& jobs = m.PrintInput().Decoder().Stats().jobs;
            return !jobs.empty() && jobs[0].ended;
        });
    }));
    // A SyntheticJob has two bands unless told otherwise, and each must arrive as one pass.
    EXPECT_EQ(
        fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().jobs[0].bandPasses.size(); }),
        2u);
    EXPECT_EQ(bus().GetCounters().nTransfers, static_cast<ULONGLONG>(transfers));
    EXPECT_EQ(bus().GetCounters().nBytes, stream.size());

    // The controller sends nothing back.
    BYTE in[64];
    LONG len = sizeof in;
    EXPECT_FALSE(dev.EndPointOf(0x86)->XferData(in, len));
    EXPECT_EQ(len, 0);
}

TEST_F(Usb, AfterRemovalTransfersFailAndEndpointsStayValid)
{
    const int id = bus().Plug();
    CCyUSBDevice dev;
    CCyUSBEndPoint* out = dev.EndPointOf(0x02);
    ASSERT_NE(out, nullptr);
    BYTE data[8] = {};
    LONG len = sizeof data;
    ASSERT_TRUE(out->XferData(data, len));

    ASSERT_TRUE(bus().Unplug(id));
    // The length is set again before each transfer, because a failed one leaves 0 in it.
    len = sizeof data;
    EXPECT_FALSE(out->XferData(data, len));
    EXPECT_EQ(len, 0);
    // The count follows the bus even while this object still has the removed device open.
    EXPECT_EQ(dev.DeviceCount(), 0);
    dev.Close();
    // Close ends the lookup by address, but not the life of the endpoint object that out points
    // to.
    EXPECT_EQ(dev.EndPointOf(0x02), nullptr);
    len = sizeof data;
    EXPECT_FALSE(out->XferData(data, len)) << "a pointer kept by a sender thread still answers";

    bus().Plug();
    ASSERT_TRUE(dev.Open(0));
    // Since the object is reused, a pointer taken before the removal works again once the device
    // is reopened.
    EXPECT_EQ(dev.EndPointOf(0x02), out) << "the same endpoint object again";
    len = sizeof data;
    EXPECT_TRUE(out->XferData(data, len));
}

TEST_F(Usb, PlugAndUnplugNoticesReachTheWindowOnItsThread)
{
    struct Notice {
        UINT event;
        DWORD deviceType;
        std::thread::id thread;
    };
    // No lock guards this list: the callback is expected on this thread, which the thread id below
    // confirms.
    std::vector<Notice> notices;
    HDEVNOTIFY h = RegisterUsbDeviceNotification(CYUSBDRV_GUID, [&](UINT event, DWORD_PTR data) {
        const auto* hdr = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
        notices.push_back({event, hdr->dbch_devicetype, std::this_thread::get_id()});
    });
    ASSERT_NE(h, nullptr);

    int id = 0;
    // Joining first makes id safe to read and proves that Plug has returned before the list is
    // checked.
    std::thread([&] { id = bus().Plug(); }).join();
    EXPECT_TRUE(notices.empty()) << "told through the event loop, not from the plugging thread";
    ASSERT_TRUE(RunUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0].event, DBT_DEVICEARRIVAL);
    EXPECT_EQ(notices[0].deviceType, DBT_DEVTYP_DEVICEINTERFACE);
    EXPECT_EQ(notices[0].thread, std::this_thread::get_id());

    bus().Unplug(id);
    ASSERT_TRUE(RunUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices[1].event, DBT_DEVICEREMOVECOMPLETE);

    EXPECT_TRUE(UnregisterDeviceNotification(h));
    // The first call used up the handle, so a second one has to report failure.
    EXPECT_FALSE(UnregisterDeviceNotification(h));
    bus().Plug();
    // Events run for a while so that a notice wrongly sent after unregistering would have time to
    // arrive.
    simtest::RunFor(50);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(Usb, TheLibusbBackEndFindsNoDeviceWhereNoneIsPlugged)
{
    // Set before the device object is made, so that its very first count already comes from
    // libusb.
    CInstallationSettings::Instance().SetString("PrintDataBackend", "libusb");
    bus().Plug(); // the simulated bus is not asked
    CCyUSBDevice dev;
    // With real hardware attached the checks below would not hold, so the test is skipped, not
    // failed.
    if (dev.DeviceCount() > 0)
        GTEST_SKIP() << "a print-data device is plugged into this machine";
    EXPECT_FALSE(dev.IsOpen());
    EXPECT_FALSE(dev.Open(0));
    EXPECT_EQ(dev.EndPointCount(), 0);
}
