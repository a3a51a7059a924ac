#pragma once
// The simulated USB bus: print-data devices that tests plug in and pull out. Each plug and
// unplug is told to the registered windows; bulk OUT transfers of an open device go to the
// simulated controller's print-data input. Plugged at start when the installation setting
// SimulatedUsbPlugged is 1.

#include "platform/usb_backend.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

class CUsbSimBus : public platform::IUsbBackend {
public:
    static CUsbSimBus& Instance();

    // The controller's print-data device: vendor 0x0547, product 0x1002; one alternate
    // setting with bulk OUT 0x02 and bulk IN 0x86 of 512 bytes.
    static platform::UsbDeviceInfo DefaultDevice();
    // The same endpoints under other ids.
    static platform::UsbDeviceInfo DeviceWithIds(WORD nVendor, WORD nProduct);

    // Puts a device at the end of the bus and returns its id.
    int Plug(const platform::UsbDeviceInfo& info = DefaultDevice());
    bool Unplug(int nId);
    void UnplugAll();
    int PluggedCount() const;

    // How the OUT transfers of every open device end from now on (tests).
    enum class TransferFault {
        None,
        Fail,         // the transfer reports failure
        MovesNothing, // it reports success with 0 bytes moved
        ReportsMore,  // it reports success with one byte more than it was given
        Short,        // it moves the first half of the bytes (at least one) and reports that
    };
    void SetTransferFault(TransferFault fault);
    // Each OUT transfer takes at least this long before it moves its bytes.
    void SetTransferDelay(std::chrono::milliseconds delay);
    TransferFault CurrentTransferFault() const { return m_fault.load(); }
    std::chrono::milliseconds CurrentTransferDelay() const { return std::chrono::milliseconds(m_delayMs.load()); }

    struct Counters {
        ULONGLONG nTransfers = 0; // OUT transfers the controller got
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
    std::atomic<TransferFault> m_fault{TransferFault::None};
    std::atomic<long long> m_delayMs{0};
    std::vector<Device> m_devices;
    int m_nextId = 1;
    Counters m_counters;
};
