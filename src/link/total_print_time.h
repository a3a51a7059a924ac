#pragma once
// The machine's total print time as the screens show it: "%dh %dm %ds" of whole seconds.

#include "link/machine_status.h"
#include "platform/cstring.h"

CString TotalPrintTimeText(unsigned uSeconds);
// The controller's value (tenths of a second) held in m_nTotalPrintTime, converted there to
// whole seconds; its text.
CString ConvertTotalPrintTime(ShipTabReplies& ship);
