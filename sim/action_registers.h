#pragma once
// The registers whose write starts a machine action, and where and how the action is seen
// to end. As a rule the done register is the start register + 4 and its byte 0 reads 1
// (2 after a sensor fault) once the action is over; the other kinds are the exceptions of
// the register map.

#include "platform/win_types.h"

#include <span>

enum class SimActionKind {
    DoneFlag,    // done byte 0: 0 while running, then the outcome (1, or 2 for a sensor fault)
    HeadMotion,  // done byte 1 (moving) 1 then 0; byte 0 = heads up
    PrintStop,   // done byte 2 = outcome
    PatternEnd,  // done bytes 2 and 5 = outcome
    Pause,       // done byte 0 = 1 (paused)
    Resume,      // done byte 0 = 0
    ErrorClear,  // at once: the alarm bits of the written mask are cleared
    RefillReset, // done bytes 0-1 = 0 (nothing pending)
    Handshake,   // at once: done byte 0 = written byte 0
    DataTest,    // the next 1 MiB of print data is the test block; done byte 0 = outcome, byte 1 = matched
    HomeCover,   // the cover input (done bit 22) reads closed, then open
};

struct SimActionRegister {
    WORD start;
    WORD done;
    SimActionKind kind;
    const char* name;
};

std::span<const SimActionRegister> SimActionRegisters();
const SimActionRegister* FindSimActionRegister(WORD start);
