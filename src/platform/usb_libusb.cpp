/*
 * Finds, opens and drives print-data devices through libusb, all on interface 0. The single back
 * end owns the libusb context; where hotplug works, a worker thread pumps its events and the
 * callback passes arrivals and removals on as device notices. Open describes and claims the
 * device, then gives the libusb handle to an object that releases it when destroyed. Counting and
 * opening each take a fresh device list, so an index holds only while the devices stay the same.
 */
#include "platform/usb_libusb.h"

#include "platform/usb_device_notify.h"

#include <libusb.h>

namespace {

// One match is enough: a device of any other vendor with product 0x1002 is taken too.
bool IsPrintDataDevice(const libusb_device_descriptor& d)
{
    return d.idVendor == 0x04B4 || d.idVendor == 0x0547 || d.idProduct == 0x1002;
}

// The values are copied out so that libusb's descriptor can be freed here. When the configuration
// cannot be read, the settings stay empty and Open refuses the device.
platform::UsbDeviceInfo DescribeInterface0(libusb_device* dev, const libusb_device_descriptor& desc)
{
    platform::UsbDeviceInfo info;
    info.vendorId = desc.idVendor;
    info.productId = desc.idProduct;
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(dev, &config) != 0 || !config)
        return info;
    if (config->bNumInterfaces > 0) {
        const libusb_interface& intf = config->interface[0];
        for (int a = 0; a < intf.num_altsetting; ++a) {
            platform::UsbAltSettingInfo alt;
            const libusb_interface_descriptor& id = intf.altsetting[a];
            for (int e = 0; e < id.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = id.endpoint[e];
                // The low two bits are the transfer type and the low eleven the packet size; the
                // bits above give extra transactions. 0x1400 becomes 0x400, which is 1024 bytes.
                alt.endpoints.push_back({ep.bEndpointAddress, static_cast<BYTE>(ep.bmAttributes & 3),
                                         static_cast<WORD>(ep.wMaxPacketSize & 0x7FF)});
            }
            info.altSettings.push_back(std::move(alt));
        }
    }
    libusb_free_config_descriptor(config);
    return info;
}

class CLibusbDeviceHandle : public platform::IUsbDeviceHandle {
public:
    CLibusbDeviceHandle(libusb_device_handle* h, platform::UsbDeviceInfo info) : m_h(h), m_info(std::move(info)) {}
    ~CLibusbDeviceHandle() override
    {
        // The interface is given back while the handle is still open.
        libusb_release_interface(m_h, 0);
        libusb_close(m_h);
    }

    const platform::UsbDeviceInfo& Info() const override { return m_info; }

    bool SelectAltSetting(int nAlt) override
    {
        // This check keeps m_nAlt a valid index, which Transfer relies on.
        if (nAlt < 0 || nAlt >= static_cast<int>(m_info.altSettings.size()))
            return false;
        if (libusb_set_interface_alt_setting(m_h, 0, nAlt) != 0)
            return false;
        m_nAlt = nAlt;
        return true;
    }

    bool Transfer(BYTE address, BYTE* pBuffer, LONG& nLength, ULONG ulTimeoutMs) override
    {
        const LONG wanted = nLength;
        // Cleared first, so that a refused call reports nothing moved.
        nLength = 0;
        if (wanted < 0 || (wanted > 0 && !pBuffer))
            return false;
        // An address that the current setting does not list is tried as a bulk endpoint.
        BYTE attributes = platform::kUsbAttrBulk;
        for (const auto& ep : m_info.altSettings[static_cast<std::size_t>(m_nAlt)].endpoints)
            if (ep.address == address)
                attributes = ep.attributes;
        // libusb waits for ever on a time-out of 0.
        const unsigned timeout = ulTimeoutMs == 0xFFFFFFFFu ? 0u : (ulTimeoutMs == 0 ? 1u : ulTimeoutMs);
        int moved = 0;
        const int r = attributes == platform::kUsbAttrInterrupt
                          ? libusb_interrupt_transfer(m_h, address, pBuffer, wanted, &moved, timeout)
                          : libusb_bulk_transfer(m_h, address, pBuffer, wanted, &moved, timeout);
        // Set on failure too, since a transfer that times out may have moved part of the data.
        nLength = moved;
        return r == 0;
    }

private:
    libusb_device_handle* m_h;
    platform::UsbDeviceInfo m_info;
    int m_nAlt = 0;
};

int LIBUSB_CALL OnHotplug(libusb_context*, libusb_device* dev, libusb_hotplug_event event, void*)
{
    libusb_device_descriptor desc{};
    if (libusb_get_device_descriptor(dev, &desc) == 0 && IsPrintDataDevice(desc))
        platform::PostUsbDeviceChange(event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED ? DBT_DEVICEARRIVAL
                                                                                   : DBT_DEVICEREMOVECOMPLETE);
    // Zero keeps the callback registered for the next event.
    return 0;
}

} // namespace

CLibusbBackend& CLibusbBackend::Instance()
{
    static CLibusbBackend backend;
    return backend;
}

CLibusbBackend::CLibusbBackend()
{
    if (libusb_init(&m_pContext) != 0) {
        // With no context DeviceCount gives 0 and Open gives null, so a failed start looks like an
        // empty bus.
        m_pContext = nullptr;
        return;
    }
    // Without hotplug support no thread is started; devices can still be counted and opened, but
    // no notices come.
    if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)
        && libusb_hotplug_register_callback(m_pContext,
                                            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED
                                                                              | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                                            LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                                            LIBUSB_HOTPLUG_MATCH_ANY, OnHotplug, nullptr, &m_hotplugHandle)
               == LIBUSB_SUCCESS) {
        m_bHotplug = true;
        m_events.Start([this](std::stop_token st) {
            while (!st.stop_requested()) {
                // Each wait lasts at most 100 ms, so the loop soon sees a stop request even when
                // the bus is quiet.
                timeval tv{0, 100000};
                libusb_handle_events_timeout_completed(m_pContext, &tv, nullptr);
            }
        });
    }
}

CLibusbBackend::~CLibusbBackend()
{
    if (!m_pContext)
        return;
    if (m_bHotplug) {
        // The callback goes first, then the thread is joined, and only then is the context closed,
        // because the thread uses it until it ends.
        libusb_hotplug_deregister_callback(m_pContext, m_hotplugHandle);
        m_events.Stop();
    }
    libusb_exit(m_pContext);
}

int CLibusbBackend::DeviceCount()
{
    std::lock_guard lock(m_lock);
    if (!m_pContext)
        return 0;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(m_pContext, &list);
    int count = 0;
    // On an error n is negative, so the loop is skipped and the count stays 0.
    for (ssize_t i = 0; i < n; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) == 0 && IsPrintDataDevice(desc))
            ++count;
    }
    if (list)
        libusb_free_device_list(list, 1);
    return count;
}

std::unique_ptr<platform::IUsbDeviceHandle> CLibusbBackend::Open(int nIndex)
{
    std::lock_guard lock(m_lock);
    if (!m_pContext || nIndex < 0)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(m_pContext, &list);
    std::unique_ptr<platform::IUsbDeviceHandle> result;
    int seen = 0;
    for (ssize_t i = 0; i < n && !result; ++i) {
        libusb_device_descriptor desc{};
        // Only print-data devices advance seen. With index 1 and the list other, print, print, the
        // first is skipped uncounted, the second has number 0 and the third is opened.
        if (libusb_get_device_descriptor(list[i], &desc) != 0 || !IsPrintDataDevice(desc) || seen++ != nIndex)
            continue;
        libusb_device_handle* h = nullptr;
        // No later device can have this index, so a failed open ends the search.
        if (libusb_open(list[i], &h) != 0)
            break;
        // The kernel's driver is then detached at the claim and put back at the release. The
        // result is not checked, as some platforms lack this.
        libusb_set_auto_detach_kernel_driver(h, 1);
        platform::UsbDeviceInfo info = DescribeInterface0(list[i], desc);
        // Until the handle object exists nothing else owns h, so it is closed by hand here.
        if (info.altSettings.empty() || libusb_claim_interface(h, 0) != 0) {
            libusb_close(h);
            break;
        }
        result = std::make_unique<CLibusbDeviceHandle>(h, std::move(info));
    }
    // Freeing the list also drops its device references; the opened handle keeps one of its own.
    if (list)
        libusb_free_device_list(list, 1);
    return result;
}
