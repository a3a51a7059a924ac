#pragma once
// What the job, job history and print pages hold for the rest of the console: their settings
// and the state of the job each of them prints.

struct JobTabValues {
    // 1 while a job started from the job list prints: the main dialog then refuses to close.
    int m_bJobActive = 0;
    int m_bJobPaused = 0;
    int m_bPausedForAbort = 0;  // the main dialog's Abort paused the job before asking
};

struct JobHistoryTabValues {
    int m_nJobHistorySort = 0;  // "Job History Sort"
};

// The print tab's state; its job parameters are the block the engines read (g_printTab,
// print/engine/print_screens.h).
struct PrintTabValues {
    int m_bRtlFileErrorCheck = 0;   // "RTL File Error Check", the box "RTL Error Check" (1191)
    int m_bPrintRunning = 0;        // a job started from this tab runs
    int m_bPrintPaused = 0;
};
