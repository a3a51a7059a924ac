#pragma once
// Program-wide values of the print road that other subsystems set (the job screens, the main
// dialog, the controller status) and the engine reads, or the engine sets for the displays.

#include "core/job_client_state.h"
#include "platform/win_types.h"

#include <atomic>

// Job values, set at every job start by the job screens; the start copies them into the job's
// settings, which is all the engines read.
extern int g_nPrintMode;         // 0, 100 or 200
extern int g_nPassMode;          // 0 normal, 1 interleave 1, 2 interleave 2
extern int g_bPrintFromPrintTab; // 1 while the running job came from the print tab

// Machine constants, set at start-up from the model.
extern int g_nHeadNum;
extern int g_nHeadNumFeed;
extern int g_nHeadBlockSlots;

// Media advance of the whole job in mm, for the print-speed display.
extern double g_dJobFeedLength;

// The ink-usage scan runs on its own thread while these are set on the user-interface thread.
extern std::atomic<int> g_bInkThreadStop;
extern std::atomic<BYTE> g_byDropSize[3];

// Members of the main dialog that the print road reads or writes. The main dialog keeps them
// here so that the engine needs no window class.
struct MainDialogPrintValues {
    int m_bLayerMaskA = 0;
    int m_bLayerMaskB = 0;
    int m_bLayerMaskC = 0;          // engine B's edge masks
    DWORD m_nPrintPhase = 0;        // bands printed so far, as the controller reports them
    double m_dBandFeedLength = 0.0; // mm of media advance per band of the running job
};
extern MainDialogPrintValues g_mainDlgPrint;
