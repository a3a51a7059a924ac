#pragma once
// The simulated USB bus: print-data devices that tests plug in and pull out. Each plug and
// unplug is told to the registered windows; bulk OUT transfers of an open device go to the
// simulated controller's print-data input. Plugged at start when the installation setting
// SimulatedUsbPlugged is 1.

#include "platform/usb_backend.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CUsbSimBus : public platform::IUsbBackend {
public:
    static CUsbSimBus& Instance();

    // Vendor 0x04B4, product 0x00F1; one alternate setting with bulk OUT 0x02 and bulk IN
    // 0x86 of 512 bytes.
    static platform::UsbDeviceInfo DefaultDevice();

    // Puts a device at the end of the bus and returns its id.
    int Plug(const platform::UsbDeviceInfo& info = DefaultDevice());
    bool Unplug(int nId);
    void UnplugAll();
    int PluggedCount() const;

    struct Counters {
        ULONGLONG nTransfers = 0;  // OUT transfers the controller got
        ULONGLONG nBytes = 0;
        ULONGLONG nFailed = 0;
    };
    Counters GetCounters() const;
    void ResetCounters();

    int DeviceCount() override;
    std::unique_ptr<platform::IUsbDeviceHandle> Open(int nIndex) override;

    // For the device handles.
    void CountTransfer(ULONGLONG nBytes, bool bOk);

private:
    CUsbSimBus();

    struct Device {
        int id;
        platform::UsbDeviceInfo info;
        std::shared_ptr<std::atomic<bool>> gone;
    };

    mutable std::mutex m_lock;
    std::vector<Device> m_devices;
    int m_nextId = 1;
    Counters m_counters;
};
