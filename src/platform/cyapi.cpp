/*
 * Presents a USB device and its endpoints on top of a backend. They share one CyDeviceLink: Open
 * puts the backend handle in it, Close takes it out, and a data endpoint fetches it for each
 * transfer. Endpoint objects are kept across a close or a change of setting, so they work again
 * after a reopen. A successful Open or SetAltIntfc rebuilds the visible endpoint list.
 */
#include "platform/cyapi.h"

#include "platform/usb_backend.h"

#include <mutex>

namespace platform {
// What an endpoint transfers through: the open device, or nothing once it was closed.
struct CyDeviceLink {
    std::mutex lock;
    std::shared_ptr<IUsbDeviceHandle> handle;
};
} // namespace platform

CCyUSBEndPoint::CCyUSBEndPoint(std::shared_ptr<platform::CyDeviceLink> link) : m_link(std::move(link))
{
}

CCyUSBEndPoint::~CCyUSBEndPoint() = default;

bool CCyUSBEndPoint::XferData(PUCHAR buf, LONG& len)
{
    // Holds its own reference and releases the lock before the transfer, so Close need not wait
    // for it and the handle lives until the transfer ends.
    std::shared_ptr<platform::IUsbDeviceHandle> handle;
    {
        std::lock_guard lock(m_link->lock);
        handle = m_link->handle;
    }
    if (!handle) {
        len = 0;
        return false;
    }
    return handle->Transfer(Address, buf, len, TimeOut);
}

CCyControlEndPoint::CCyControlEndPoint(std::shared_ptr<platform::CyDeviceLink> link) : CCyUSBEndPoint(std::move(link))
{
    MaxPktSize = 64;
}

bool CCyControlEndPoint::XferData(PUCHAR, LONG& len)
{
    len = 0;
    return false;
}

CCyUSBDevice::CCyUSBDevice(void*, GUID guid, BOOL bOpen)
    : m_backend(platform::UsbBackend()), m_guid(guid), m_link(std::make_shared<platform::CyDeviceLink>()),
      m_pInfo(std::make_unique<platform::UsbDeviceInfo>()), m_control(std::make_unique<CCyControlEndPoint>(m_link))
{
    ControlEndPt = m_control.get();
    if (bOpen && DeviceCount() > 0)
        Open(0);
}

CCyUSBDevice::~CCyUSBDevice()
{
    Close();
}

UCHAR CCyUSBDevice::DeviceCount()
{
    if (!IsEqualGUID(m_guid, CYUSBDRV_GUID))
        return 0;
    const int n = m_backend.DeviceCount();
    // Clamped to fit UCHAR: 300 would otherwise wrap to 44.
    return static_cast<UCHAR>(n < 0 ? 0 : (n > 255 ? 255 : n));
}

bool CCyUSBDevice::Open(UCHAR dev)
{
    // Closes first, so a failed Open leaves the device closed rather than on its former handle.
    Close();
    if (!IsEqualGUID(m_guid, CYUSBDRV_GUID))
        return false;
    std::shared_ptr<platform::IUsbDeviceHandle> handle = m_backend.Open(dev);
    if (!handle || !handle->SelectAltSetting(0))
        return false;
    *m_pInfo = handle->Info();
    VendorID = m_pInfo->vendorId;
    ProductID = m_pInfo->productId;
    {
        std::lock_guard lock(m_link->lock);
        m_link->handle = std::move(handle);
    }
    m_bOpen = true;
    m_nAlt = 0;
    BuildEndpoints();
    return true;
}

void CCyUSBDevice::Close()
{
    {
        std::lock_guard lock(m_link->lock);
        m_link->handle.reset();
    }
    m_bOpen = false;
    // m_endpoints is left alone, so pointers held by callers stay valid; their transfers fail with
    // len 0 until the next Open.
    m_current.clear();
    EndPoints = nullptr;
}

UCHAR CCyUSBDevice::AltIntfcCount() const
{
    if (!m_bOpen || m_pInfo->altSettings.empty())
        return 0;
    return static_cast<UCHAR>(m_pInfo->altSettings.size() - 1);
}

bool CCyUSBDevice::SetAltIntfc(UCHAR alt)
{
    if (!m_bOpen)
        return false;
    std::shared_ptr<platform::IUsbDeviceHandle> handle;
    {
        std::lock_guard lock(m_link->lock);
        handle = m_link->handle;
    }
    if (!handle || !handle->SelectAltSetting(alt))
        return false;
    // Changes only once the device has accepted the setting, since BuildEndpoints indexes
    // altSettings with it.
    m_nAlt = alt;
    BuildEndpoints();
    return true;
}

CCyUSBEndPoint* CCyUSBDevice::EndPointOf(UCHAR addr)
{
    for (CCyUSBEndPoint* ep : m_current)
        if (ep->Address == addr)
            return ep;
    return nullptr;
}

void CCyUSBDevice::BuildEndpoints()
{
    m_current.clear();
    // The control endpoint takes index 0, ahead of those of the setting.
    m_current.push_back(m_control.get());
    for (const platform::UsbEndpointInfo& info : m_pInfo->altSettings[static_cast<std::size_t>(m_nAlt)].endpoints) {
        std::unique_ptr<CCyUSBEndPoint>& slot = m_endpoints[{m_nAlt, info.address}];
        // Negative keys for replaced objects cannot meet a real setting number, and the growing
        // map size makes each one new: with 3 entries the key is -4, then -5.
        if (!slot || slot->Attributes != info.attributes) {
            // A replaced object is kept aside, since a sender may still hold it.
            if (slot)
                m_endpoints[{-1 - static_cast<int>(m_endpoints.size()), info.address}] = std::move(slot);
            switch (info.attributes) {
            case platform::kUsbAttrBulk: slot = std::make_unique<CCyBulkEndPoint>(m_link); break;
            case platform::kUsbAttrInterrupt: slot = std::make_unique<CCyInterruptEndPoint>(m_link); break;
            default: slot = std::make_unique<CCyIsocEndPoint>(m_link); break;
            }
        }
        slot->Address = info.address;
        slot->Attributes = info.attributes;
        slot->MaxPktSize = info.maxPacketSize;
        // Bit 7 of the address gives the direction: 0x81 is in, 0x02 is out.
        slot->bIn = (info.address & 0x80) != 0;
        m_current.push_back(slot.get());
    }
    // Taken last, because push_back may move the array.
    EndPoints = m_current.data();
}
