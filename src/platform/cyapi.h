#pragma once
// The chip maker's USB client library as the print-data path uses it: a device object for
// the print-data interface class, whose devices are opened by index, with their vendor and
// product ids, alternate settings and endpoints, and transfers that report the length
// moved. The installation setting PrintDataBackend picks libusb ("libusb") or the simulated
// bus ("simulated") when the device object is made.
//
// Endpoint objects live as long as their device object, so a pointer kept by a sender
// thread stays valid; after Close, or once the device is gone, their transfers fail.

#include "platform/usb_guid.h"
#include "platform/win_types.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

using UCHAR = unsigned char;
using PUCHAR = UCHAR*;
using USHORT = WORD;

inline constexpr ULONG INFINITE = 0xFFFFFFFFu;

namespace platform {
class IUsbBackend;
class IUsbDeviceHandle;
struct UsbDeviceInfo;
struct CyDeviceLink;
} // namespace platform

class CCyUSBEndPoint {
public:
    virtual ~CCyUSBEndPoint();
    CCyUSBEndPoint(const CCyUSBEndPoint&) = delete;
    CCyUSBEndPoint& operator=(const CCyUSBEndPoint&) = delete;

    UCHAR Address = 0;    // bit 7 set: IN
    UCHAR Attributes = 0; // transfer type: 0 control, 1 isochronous, 2 bulk, 3 interrupt
    USHORT MaxPktSize = 0;
    bool bIn = false;
    ULONG TimeOut = 10000; // milliseconds a transfer may take; INFINITE waits for ever

    void SetXferSize(ULONG nBytes) { m_nXferSize = nBytes; }
    ULONG GetXferSize() const { return m_nXferSize; }

    // Moves len bytes; len becomes the count moved. False when the transfer failed.
    virtual bool XferData(PUCHAR buf, LONG& len);

protected:
    explicit CCyUSBEndPoint(std::shared_ptr<platform::CyDeviceLink> link);

private:
    std::shared_ptr<platform::CyDeviceLink> m_link;
    ULONG m_nXferSize = 0;
};

class CCyControlEndPoint : public CCyUSBEndPoint {
public:
    explicit CCyControlEndPoint(std::shared_ptr<platform::CyDeviceLink> link);
    // The print-data device takes no control requests through this layer.
    bool XferData(PUCHAR buf, LONG& len) override;
};

class CCyBulkEndPoint : public CCyUSBEndPoint {
public:
    explicit CCyBulkEndPoint(std::shared_ptr<platform::CyDeviceLink> link) : CCyUSBEndPoint(std::move(link)) {}
};

class CCyInterruptEndPoint : public CCyUSBEndPoint {
public:
    explicit CCyInterruptEndPoint(std::shared_ptr<platform::CyDeviceLink> link) : CCyUSBEndPoint(std::move(link)) {}
};

class CCyIsocEndPoint : public CCyUSBEndPoint {
public:
    explicit CCyIsocEndPoint(std::shared_ptr<platform::CyDeviceLink> link) : CCyUSBEndPoint(std::move(link)) {}
};

class CCyUSBDevice {
public:
    // A device object for the interface class; with bOpen the first device is opened.
    // hnd (a window to notify) is not used: notices are registered with
    // RegisterUsbDeviceNotification.
    explicit CCyUSBDevice(void* hnd = nullptr, GUID guid = CYUSBDRV_GUID, BOOL bOpen = TRUE);
    virtual ~CCyUSBDevice();
    CCyUSBDevice(const CCyUSBDevice&) = delete;
    CCyUSBDevice& operator=(const CCyUSBDevice&) = delete;

    // Devices of the class present now.
    UCHAR DeviceCount();
    // Opens device dev (0-based), closing the open one first; the device starts on
    // alternate setting 0.
    bool Open(UCHAR dev);
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // The alternate settings besides setting 0, so settings 0 to AltIntfcCount() exist.
    UCHAR AltIntfcCount() const;
    UCHAR AltIntfc() const { return static_cast<UCHAR>(m_nAlt); }
    bool SetAltIntfc(UCHAR alt);

    // Endpoints of the current alternate setting, the control endpoint first.
    UCHAR EndPointCount() const { return static_cast<UCHAR>(m_current.size()); }
    // The endpoint with that address (0: the control endpoint), or null.
    CCyUSBEndPoint* EndPointOf(UCHAR addr);

    USHORT VendorID = 0;
    USHORT ProductID = 0;
    CCyUSBEndPoint** EndPoints = nullptr;
    CCyControlEndPoint* ControlEndPt = nullptr;

private:
    void BuildEndpoints();

    platform::IUsbBackend& m_backend;
    GUID m_guid;
    std::shared_ptr<platform::CyDeviceLink> m_link;
    std::unique_ptr<platform::UsbDeviceInfo> m_pInfo;
    bool m_bOpen = false;
    int m_nAlt = 0;
    std::unique_ptr<CCyControlEndPoint> m_control;
    std::map<std::pair<int, UCHAR>, std::unique_ptr<CCyUSBEndPoint>> m_endpoints;
    std::vector<CCyUSBEndPoint*> m_current;
};
