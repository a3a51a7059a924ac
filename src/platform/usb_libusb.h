#pragma once
// The libusb back end for a real print-data device: the devices whose vendor or product is
// one of the print-data identities (vendor 0x04B4 or 0x0547, product 0x1002), interface 0.
// Arrivals and removals are told to the registered windows where libusb can watch for them.

#include "platform/threads.h"
#include "platform/usb_backend.h"

#include <mutex>

struct libusb_context;

class CLibusbBackend : public platform::IUsbBackend {
public:
    static CLibusbBackend& Instance();

    int DeviceCount() override;
    std::unique_ptr<platform::IUsbDeviceHandle> Open(int nIndex) override;

private:
    CLibusbBackend();
    ~CLibusbBackend() override;

    libusb_context* m_pContext = nullptr;
    int m_hotplugHandle = 0;
    bool m_bHotplug = false;
    CWorkerThread m_events;
    std::mutex m_lock;
};
