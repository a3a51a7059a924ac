#pragma once
// The print-data interface that g_printOutput chose (CPrintOutput::OpenPrintInterface), and
// the USB device notices that may change it.

class CPrintDataWindow;

// 0 none, 1 PCIe-DIO14 card, 2 USB.
extern int g_nPrintInterface;

// The main dialog; set by its start-up before the interface is first opened.
extern CPrintDataWindow* g_pPrintInterfaceWindow;

// A device notice of the print-data class, DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE.
void OnUsbDeviceChange(unsigned nEventType);
