/*
 * Defines two global endpoint text tables, separate from CUsbLink's member tables.
 */
#include "platform/global_order.h"
#include "print/engine/usb_link.h"

CString g_arrUsbEpIn[kUsbEndpointEntries] HELMO_GLOBAL(GlobalOrder::UsbEndpointLists);
CString g_arrUsbEpOut[kUsbEndpointEntries] HELMO_GLOBAL(GlobalOrder::UsbEndpointLists);
