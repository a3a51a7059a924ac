/*
 * Carries USB arrival and removal notices from the thread that saw them to the threads that
 * registered. Registering installs the delivery function as the sink and adds an entry to a locked
 * list; a notice walks that list and queues one call for each matching entry on its context
 * object. A flag shared with the queued calls silences those that run after the entry was removed.
 */
#include "platform/usb_device_notify.h"

#include "platform/cross_thread_call.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Registration {
    GUID classGuid;
    UsbDeviceChangeHandler handler;
    QObject* context; // lives on the registering thread
    std::shared_ptr<std::atomic<bool>> alive;
};

std::mutex g_lock;
std::vector<std::unique_ptr<Registration>> g_registrations;

void DeliverToRegistrations(UINT nEventType);

} // namespace

HDEVNOTIFY RegisterUsbDeviceNotification(const GUID& classGuid, UsbDeviceChangeHandler handler)
{
    if (!QCoreApplication::instance() || !handler)
        return nullptr;
    platform::SetUsbDeviceChangeSink(&DeliverToRegistrations);
    // The context object is created here because a QObject belongs to the thread that creates it,
    // and the queued calls run there.
    auto reg = std::make_unique<Registration>(
        Registration{classGuid, std::move(handler), new QObject, std::make_shared<std::atomic<bool>>(true)});
    Registration* raw = reg.get();
    std::lock_guard lock(g_lock);
    g_registrations.push_back(std::move(reg));
    return raw;
}

BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify)
{
    std::unique_ptr<Registration> gone;
    {
        std::lock_guard lock(g_lock);
        auto it = std::find_if(g_registrations.begin(), g_registrations.end(),
                               [&](const auto& r) { return r.get() == hNotify; });
        if (it == g_registrations.end())
            return FALSE;
        // The entry leaves the list under the lock but is destroyed after it, so the handler's own
        // destructor never runs with g_lock held.
        gone = std::move(*it);
        g_registrations.erase(it);
    }
    *gone->alive = false;
    // The context may belong to another thread, so its deletion is left to that thread's event
    // loop.
    gone->context->deleteLater();
    return TRUE;
}

namespace {

void DeliverToRegistrations(UINT nEventType)
{
    std::lock_guard lock(g_lock);
    for (const auto& reg : g_registrations) {
        if (!IsEqualGUID(reg->classGuid, CYUSBDRV_GUID))
            continue;
        // The queued call outlives this lock and perhaps the entry, so it takes a copy of the
        // handler and a weak reference to the flag, not a pointer to the entry.
        std::weak_ptr<std::atomic<bool>> alive = reg->alive;
        UsbDeviceChangeHandler handler = reg->handler;
        // From the thread that saw the change to the registering one.
        platform::CallQueued(reg->context, [alive, handler, nEventType] {
            const auto a = alive.lock();
            if (!a || !*a)
                return;
            DEV_BROADCAST_DEVICEINTERFACE notice{};
            notice.dbcc_size = sizeof notice;
            notice.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
            notice.dbcc_classguid = CYUSBDRV_GUID;
            handler(nEventType, reinterpret_cast<DWORD_PTR>(&notice));
        });
    }
}

} // namespace
