/*
 * Keeps the one function that notices go to; a notice posted while none is set is dropped.
 */
#include "platform/usb_device_notify.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<UsbDeviceChangeSink> g_sink{nullptr};
}

void SetUsbDeviceChangeSink(UsbDeviceChangeSink sink)
{
    g_sink = sink;
}

void PostUsbDeviceChange(UINT nEventType)
{
    if (const UsbDeviceChangeSink sink = g_sink.load())
        sink(nEventType);
}
} // namespace platform
