/*
 * Picks the link that carries print data, USB before the card, and opens it. OpenPrintInterface
 * stops the senders, chooses a device unless told to reopen the earlier one, opens it and resets
 * the job state. OnUsbDeviceChange runs on plug notices and can move the choice to USB between
 * such opens. Both paths share g_nPrintInterface and m_bDeviceOpen.
 */
#include "print/engine/print_interface.h"

#include "core/log_file.h"
#include "platform/message_box.h"
#include "platform/pci_dio14.h"
#include "print/engine/print_output.h"
#include "print/engine/usb_link.h"

int g_nPrintInterface = 0;
CPrintDataWindow* g_pPrintInterfaceWindow = nullptr;

namespace {
constexpr int kBoard = 0;
constexpr int kInterfaceNone = 0;
constexpr int kInterfaceCard = 1;
constexpr int kInterfaceUsb = 2;
} // namespace

// Closes the board before opening it, so the same call serves a first open and a reopen. Returns 0
// with m_bDeviceOpen set, or -1 with it cleared.
int CPrintOutput::OpenPcieCard()
{
    CloseDAQDevice(kBoard);
    // Its result is trusted only for -1; LOGIC_Init decides.
    if (OpenDAQDevice(kBoard) == -1) {
        m_bDeviceOpen = 0;
        return -1;
    }
    LOGIC_Close(kBoard);
    if (LOGIC_Init(kBoard) == 0) {
        m_bDeviceOpen = 0;
        return -1;
    }
    m_bDeviceOpen = 1;
    return 0;
}

int CPrintOutput::OpenUsb()
{
    g_usbLink.CloseUsbDevice(g_pPrintInterfaceWindow);
    if (g_usbLink.SelectUsbDevice(g_pPrintInterfaceWindow) == -1) {
        m_bDeviceOpen = 0;
        return -1;
    }
    m_bDeviceOpen = 1;
    return 0;
}

// The card is tried only when USB fails, so USB wins if both are present. OpenPcieCard then
// overwrites the 0 that the failed USB attempt left in m_bDeviceOpen.
int CPrintOutput::SelectPrintInterface()
{
    g_nPrintInterface = kInterfaceNone;
    int nResult = -1;
    if (OpenUsb() == 0) {
        g_nPrintInterface = kInterfaceUsb;
        nResult = 0;
    }
    if (g_nPrintInterface == kInterfaceNone && OpenPcieCard() == 0) {
        g_nPrintInterface = kInterfaceCard;
        nResult = 0;
    }
    return nResult;
}

int CPrintOutput::OpenPrintInterface(int bReopen)
{
    // The device is closed and opened again: no sender may be in the middle of a send.
    StopSenders();
    // A non-zero bReopen keeps the earlier choice. With 0 the device found here is opened again by
    // the switch below: for USB, OpenUsb runs twice, the second run closing what the first opened.
    // If nothing was found, the default case returns -1 without a message.
    if (bReopen == 0)
        SelectPrintInterface();
    int nResult = -1;
    switch (g_nPrintInterface) {
    case kInterfaceCard:
        if (OpenPcieCard() == 0) {
            nResult = 0;
        } else {
            g_logFile.Write("(DAQ) PCIe-DIO14 Card Open Error.\n");
            AfxMessageBox("(DAQ) PCIe-DIO14 Card Open Error", MB_OK);
            if (g_pPrintInterfaceWindow)
                g_pPrintInterfaceWindow->CloseProgram(0);
        }
        break;
    case kInterfaceUsb:
        if (OpenUsb() == 0) {
            nResult = 0;
        } else {
            g_logFile.Write("(USB)  Please plug in the USB and try again.\n");
            AfxMessageBox("(USB)  Please plug in the USB and try again.", MB_OK);
        }
        break;
    default: break;
    }
    // Reset after a failed open as well, so no state or resend request from before the reopen
    // carries over.
    m_nState = 0;
    m_nNextState = 0;
    m_bNextAllowed = 1;
    m_bResendRequest = 0;
    return nResult;
}

void OnUsbDeviceChange(unsigned nEventType)
{
    CPrintDataWindow* pWindow = g_pPrintInterfaceWindow;
    if (nEventType == DBT_DEVICEARRIVAL) {
        g_logFile.Write("USB is connected.\n");
        g_usbLink.EnumerateUsbDevices(pWindow);
        g_usbLink.ListUsbEndpoints(pWindow);
        // Only a print-data device is taken up; another device is left alone.
        if (g_usbLink.UsbDeviceGone() == 0 && g_usbLink.SelectUsbDevice(pWindow) == 0) {
            // A chosen card (1) stays chosen when a USB device arrives; only 0 or 2 ends up as 2.
            if (g_nPrintInterface == kInterfaceNone || g_nPrintInterface == kInterfaceUsb) {
                g_printOutput.m_bDeviceOpen = 1;
                g_nPrintInterface = kInterfaceUsb;
            }
            g_usbLink.BindUsbEndpoints(pWindow);
            g_logFile.Write("USB is re-connected.\n");
        }
    } else if (nEventType == DBT_DEVICEREMOVECOMPLETE) {
        g_usbLink.UsbDeviceRemoved();
        g_logFile.Write("USB connection is disconnected.\n");
        g_usbLink.EnumerateUsbDevices(pWindow);
        g_usbLink.ListUsbEndpoints(pWindow);
    }
}
