#pragma once
// CHeadWaitStepDlg: the wait dialogs of the head screens. Their steps write a command block
// and read a done or state register; a failed transaction ends most of them with Cancel.

#include "link/parameter_blocks.h"
#include "screens/machine/wait_step_dlg.h"

class CHeadWaitStepDlg : public CWaitStepDlg {
protected:
    using CWaitStepDlg::CWaitStepDlg;

    // Writes the block; false, after Cancel, when the write failed.
    bool WriteOrCancel(const RegisterBlock& block);
    // Reads nLength bytes of the register; false, after Cancel, when the read failed.
    bool ReadOrCancel(WORD wAddress, BYTE nLength);
    // The head lift's poll: OK once the controller reports the lift stopped (byte 1 of the
    // state 0), Cancel when the read fails.
    void AwaitLiftStopped();
};
