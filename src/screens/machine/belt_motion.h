#pragma once
// What the belt tests and the take-up buttons share: the manual motion payloads and the
// report of a stop the controller did not take (the motion may still run).

#include "link/register_block.h"

// Byte 0: 1 forward for direction 0, 2 reverse for any other; byte 1: the speed's low byte.
RegisterBlock BeltRunBlock(int nDirection, int nSpeed);
// All four bytes 0.
RegisterBlock BeltStopBlock();
// Logs "<name> : Stop Fail." and tells the operator.
void ReportFailedStop(const char* pszName);
