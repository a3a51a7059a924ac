/*
 * Simulates a USB bus in memory, with devices that can be plugged and unplugged while handles to
 * them are open. Opening gives a handle its own copy of the device description and a share of the
 * device's gone flag; unplugging sets that flag, and the handle's calls fail from then on. OUT
 * transfers go in pieces to a simulated data link, after a delay and with a fault if the bus has
 * them set, and the bus counts the outcomes. Plugging and unplugging post the same notices as a
 * real device.
 */
#include "platform/usb_sim_bus.h"

#include "platform/installation.h"
#include "platform/sim_data_link.h"
#include "platform/usb_device_notify.h"

#include <algorithm>
#include <thread>

namespace {

class CSimUsbDeviceHandle : public platform::IUsbDeviceHandle {
public:
    CSimUsbDeviceHandle(CUsbSimBus& bus, platform::UsbDeviceInfo info, std::shared_ptr<std::atomic<bool>> gone)
        : m_bus(bus), m_info(std::move(info)), m_gone(std::move(gone))
    {
    }

    const platform::UsbDeviceInfo& Info() const override { return m_info; }

    bool SelectAltSetting(int nAlt) override
    {
        std::lock_guard lock(m_lock);
        if (m_gone->load() || nAlt < 0 || nAlt >= static_cast<int>(m_info.altSettings.size()))
            return false;
        m_nAlt = nAlt;
        return true;
    }

    bool Transfer(BYTE address, BYTE* pBuffer, LONG& nLength, ULONG) override
    {
        // Held for the whole transfer, delay included: transfers on one handle run one after
        // another, and the alternate setting cannot change under them.
        std::lock_guard lock(m_lock);
        LONG wanted = nLength;
        nLength = 0;
        if (m_gone->load() || wanted < 0 || (wanted > 0 && !pBuffer))
            return false;
        const auto& eps = m_info.altSettings[static_cast<std::size_t>(m_nAlt)].endpoints;
        const auto ep = std::find_if(eps.begin(), eps.end(), [&](const auto& e) { return e.address == address; });
        // The controller sends nothing back on an IN endpoint.
        if (ep == eps.end() || (address & 0x80))
            return false;
        const auto delay = m_bus.CurrentTransferDelay();
        // The delay is slept in steps of 1 ms so that an unplugged device ends it early.
        for (auto until = std::chrono::steady_clock::now() + delay;
             std::chrono::steady_clock::now() < until && !m_gone->load();)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        switch (m_bus.CurrentTransferFault()) {
        case CUsbSimBus::TransferFault::Fail: m_bus.CountTransfer(0, false); return false;
        case CUsbSimBus::TransferFault::MovesNothing: m_bus.CountTransfer(0, false); return true;
        // Nothing is sent, yet the call succeeds and claims one byte too many: 64 asked for gives
        // 65.
        case CUsbSimBus::TransferFault::ReportsMore:
            m_bus.CountTransfer(0, false);
            nLength = wanted + 1;
            return true;
        // Half is sent, rounded up: 5 bytes become 3, and 1 stays 1. The rest runs as a normal
        // transfer and is counted as a good one.
        case CUsbSimBus::TransferFault::Short: wanted = wanted > 1 ? (wanted + 1) / 2 : wanted; break;
        case CUsbSimBus::TransferFault::None: break;
        }
        if (m_gone->load())
            return false;
        LONG done = 0;
        // A length of 0 skips the loop and counts as a good transfer of no bytes.
        while (done < wanted) {
            const DWORD n = static_cast<DWORD>(std::min<LONG>(wanted - done, simlink::kMaxPiece));
            // A bulk transfer ends when the device has taken its last byte, so the last piece
            // waits for the controller's receipt: nothing of an ended transfer is still on
            // its way when the next one starts.
            const bool bLast = done + static_cast<LONG>(n) == wanted;
            if (!m_link.Deliver(pBuffer + done, n, bLast, *m_gone)) {
                m_bus.CountTransfer(0, false);
                // The caller learns how much went out before the failure, but the bus counters do
                // not add those bytes.
                nLength = done;
                return false;
            }
            done += static_cast<LONG>(n);
        }
        nLength = done;
        m_bus.CountTransfer(static_cast<ULONGLONG>(done), true);
        return true;
    }

private:
    // A plain reference, so the bus has to outlive its handles.
    CUsbSimBus& m_bus;
    platform::UsbDeviceInfo m_info;
    // Shared with the bus entry, so the flag can still be read after Unplug has erased that entry.
    std::shared_ptr<std::atomic<bool>> m_gone;
    std::mutex m_lock;
    int m_nAlt = 0;
    CSimDataLink m_link{simlink::kSourceUsb};
};

} // namespace

CUsbSimBus& CUsbSimBus::Instance()
{
    static CUsbSimBus bus;
    return bus;
}

CUsbSimBus::CUsbSimBus()
{
    // The device counts as present from the start, so it is added directly and no arrival notice
    // is posted.
    if (CInstallationSettings::Instance().GetInt("SimulatedUsbPlugged") == 1)
        m_devices.push_back({m_nextId++, DefaultDevice(), std::make_shared<std::atomic<bool>>(false)});
}

platform::UsbDeviceInfo CUsbSimBus::DefaultDevice()
{
    return DeviceWithIds(0x0547, 0x1002);
}

platform::UsbDeviceInfo CUsbSimBus::DeviceWithIds(WORD nVendor, WORD nProduct)
{
    platform::UsbDeviceInfo info;
    info.vendorId = nVendor;
    info.productId = nProduct;
    // One setting with two bulk endpoints of 512 bytes: 0x02 is OUT and 0x86, with bit 7 set, is
    // IN. Transfer refuses the IN one.
    info.altSettings.push_back({{{0x02, platform::kUsbAttrBulk, 512}, {0x86, platform::kUsbAttrBulk, 512}}});
    return info;
}

int CUsbSimBus::Plug(const platform::UsbDeviceInfo& info)
{
    int id;
    {
        std::lock_guard lock(m_lock);
        id = m_nextId++;
        m_devices.push_back({id, info, std::make_shared<std::atomic<bool>>(false)});
    }
    // Posted after the lock is released, because the sink runs inside this call and a receiver may
    // ask the bus for its devices.
    platform::PostUsbDeviceChange(DBT_DEVICEARRIVAL);
    return id;
}

bool CUsbSimBus::Unplug(int nId)
{
    {
        std::lock_guard lock(m_lock);
        const auto it = std::find_if(m_devices.begin(), m_devices.end(), [&](const Device& d) { return d.id == nId; });
        if (it == m_devices.end())
            return false;
        // Open handles see the removal through this flag alone; erasing the entry only hides the
        // device from counting and opening.
        it->gone->store(true);
        m_devices.erase(it);
    }
    platform::PostUsbDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    return true;
}

void CUsbSimBus::UnplugAll()
{
    // The ids are copied first because Unplug takes the lock and changes the list itself. One that
    // has gone in the meantime merely gives false.
    std::vector<int> ids;
    {
        std::lock_guard lock(m_lock);
        for (const Device& d : m_devices)
            ids.push_back(d.id);
    }
    for (int id : ids)
        Unplug(id);
}

int CUsbSimBus::PluggedCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_devices.size());
}

CUsbSimBus::Counters CUsbSimBus::GetCounters() const
{
    std::lock_guard lock(m_lock);
    return m_counters;
}

void CUsbSimBus::ResetCounters()
{
    std::lock_guard lock(m_lock);
    m_counters = Counters{};
}

void CUsbSimBus::SetTransferFault(TransferFault fault)
{
    m_fault = fault;
}

void CUsbSimBus::SetTransferDelay(std::chrono::milliseconds delay)
{
    m_delayMs = delay.count();
}

void CUsbSimBus::CountTransfer(ULONGLONG nBytes, bool bOk)
{
    std::lock_guard lock(m_lock);
    // Bytes are added for good transfers only; a failed one raises just the failure count.
    if (bOk) {
        ++m_counters.nTransfers;
        m_counters.nBytes += nBytes;
    } else {
        ++m_counters.nFailed;
    }
}

int CUsbSimBus::DeviceCount()
{
    return PluggedCount();
}

std::unique_ptr<platform::IUsbDeviceHandle> CUsbSimBus::Open(int nIndex)
{
    std::lock_guard lock(m_lock);
    if (nIndex < 0 || nIndex >= static_cast<int>(m_devices.size()))
        return nullptr;
    // The index is a place in the list, not an id: with ids 1, 2 and 3 plugged, index 1 is id 2,
    // and after id 1 is unplugged it is id 3.
    const Device& d = m_devices[static_cast<std::size_t>(nIndex)];
    // A handle starts at setting 0 and Transfer reads it unchecked, so a device without settings
    // is not opened.
    if (d.info.altSettings.empty())
        return nullptr;
    return std::make_unique<CSimUsbDeviceHandle>(*this, d.info, d.gone);
}
