#pragma once
// The press-and-hold transport motions of the control and calibration pages: each start or
// stop message writes REG_MANUAL_MOTION once the link is free; while a transaction is pending
// the page posts the message to itself again. With the command link down a start gives the
// disconnect message and a stop sends nothing.

#include "platform/win_types.h"

class CWnd;

constexpr BYTE kHoldMotionStop = 0;
constexpr BYTE kHoldMotionForward = 1;
constexpr BYTE kHoldMotionReverse = 2;

// Byte 0 of the register is byDirection. A start sets bManualMotionOn whatever the reply (the
// motion may run); only a stop the controller took clears it.
void RunHoldMotion(CWnd& page, UINT message, BYTE byDirection, int& bManualMotionOn);
