#pragma once
// CHelmoApp: the application. Its whole life is the modal run of the main dialog; closing
// the main dialog ends the process.

#include "platform/threads.h"
#include "platform/win_app.h"

class CHelmoApp : public CWinApp {
public:
    CHelmoApp();

    // FALSE in every case: there is no message loop of the application's own.
    BOOL InitInstance() override;
    int ExitInstance() override;
};

// The application exit event; the starters of the worker threads keep it beside the thread.
extern CEvent g_appEvent;
