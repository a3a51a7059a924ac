// The print tick's pump of the USB path: as the card's, but a whole buffer is one transfer of
// the USB sender thread, and while the device is removed the staged buffer and any re-send
// wait for its return instead of being handed to a sender that cannot send them.

#include "print/engine/print_output.h"

#include "print/engine/print_interface.h"
#include "print/engine/usb_link.h"

int CPrintOutput::PumpUsb()
{
    if (!StepAndMaySend())
        return 0;
    if (g_usbLink.UsbTransferRunning() || g_usbLink.UsbDeviceGone() != 0)
        return 0;
    if (m_bResendRequest) {
        m_bResendRequest = 0;
        SendUsbDirect(m_upLastSendBuf, m_nLastSendLen);
        return 0;
    }
    if (TakeAllowedHandOver())
        HandOverUsb(m_upPciDataCur, m_nPciDataLen);
    return 0;
}

int CPrintOutput::HandOverUsb(BYTE* pBuffer, DWORD nLength)
{
    BeginHandOver(pBuffer, nLength);
    g_usbLink.StartUsbTransfer(g_pPrintInterfaceWindow, pBuffer, nLength);
    RotateDataBuffers();
    return 0;
}

int CPrintOutput::SendUsbDirect(BYTE* pBuffer, DWORD nLength)
{
    // The buffers were given back since the last hand-over: nothing to send again.
    if (!pBuffer)
        return 0;
    WarnIfNotWholeWords(nLength);
    g_usbLink.StartUsbTransfer(g_pPrintInterfaceWindow, pBuffer, nLength);
    return 0;
}
