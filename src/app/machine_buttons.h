#pragma once
// The machine buttons of the main dialog: which refuse while the heads are up or the cover is
// open, the log line each writes (before or after its dialog), and the wait dialog it runs.

#include "platform/win_types.h"

class CHelmoDlg;

enum class ButtonRefusal { None, HeadSide };
enum class LogWhen { Before, After };

struct MachineButton {
    UINT nButton;
    ButtonRefusal refusal;
    const char* pszLog; // nullptr: none
    LogWhen logWhen;
    void (*pfnRun)(CHelmoDlg& dlg); // builds the dialog on its stack and runs it modally
};

// The row of button nButton, nullptr when it is not a machine button of the table.
const MachineButton* FindMachineButton(UINT nButton);
