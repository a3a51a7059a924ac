/*
 * Chooses the USB back end afresh on each call; any setting other than "libusb" gives the
 * simulated bus.
 */
#include "platform/usb_backend.h"

#include "platform/installation.h"
#include "platform/usb_libusb.h"
#include "platform/usb_sim_bus.h"

namespace platform {

IUsbBackend& UsbBackend()
{
    if (CInstallationSettings::Instance().GetString("PrintDataBackend") == "libusb")
        return CLibusbBackend::Instance();
    return CUsbSimBus::Instance();
}

} // namespace platform
