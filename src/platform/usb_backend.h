#pragma once
// What the USB layer needs of a USB stack: the devices of the print-data class present now,
// opened by index, with their alternate settings and endpoints, and transfers. Two back ends:
// libusb for a real device and the simulated bus; the installation setting PrintDataBackend
// picks one ("simulated" or "libusb").

#include "platform/win_types.h"

#include <memory>
#include <vector>

namespace platform {

constexpr BYTE kUsbAttrIsochronous = 1;
constexpr BYTE kUsbAttrBulk = 2;
constexpr BYTE kUsbAttrInterrupt = 3;

struct UsbEndpointInfo {
    BYTE address = 0;    // bit 7 set: IN
    BYTE attributes = 0; // transfer type, as above
    WORD maxPacketSize = 0;
};

struct UsbAltSettingInfo {
    std::vector<UsbEndpointInfo> endpoints; // the control endpoint not included
};

struct UsbDeviceInfo {
    WORD vendorId = 0;
    WORD productId = 0;
    std::vector<UsbAltSettingInfo> altSettings; // setting 0 first
};

// One opened device. Transfer may be called from another thread than the rest.
class IUsbDeviceHandle {
public:
    virtual ~IUsbDeviceHandle() = default;
    virtual const UsbDeviceInfo& Info() const = 0;
    virtual bool SelectAltSetting(int nAlt) = 0;
    // Moves up to nLength bytes to (OUT) or from (IN) the endpoint; nLength becomes the
    // count moved. A time-out of 0xFFFFFFFF waits for ever.
    virtual bool Transfer(BYTE address, BYTE* pBuffer, LONG& nLength, ULONG ulTimeoutMs) = 0;
};

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;
    virtual int DeviceCount() = 0;
    // Null when there is no such device or it cannot be opened.
    virtual std::unique_ptr<IUsbDeviceHandle> Open(int nIndex) = 0;
};

// The back end the installation setting names now.
IUsbBackend& UsbBackend();

} // namespace platform
