#pragma once
// What the job, job history and print pages hold for the rest of the console: their settings
// and the state of the job each of them prints.

struct JobTabValues {
    // 1 while a job started from the job list prints: the main dialog then refuses to close.
    int m_bJobActive = 0;
    int m_bJobPaused = 0;
    int m_bPausedForAbort = 0; // the main dialog's Abort paused the job before asking
};

struct JobHistoryTabValues {
    int m_nJobHistorySort = 0; // "Job History Sort"
};

// The print tab's state and its own entries. The entries are what the page shows and what a
// print started from it prints: its start copies them into the job block that the engines
// read (g_printTab, print/engine/print_screens.h), which the job list and the test print fill
// with their own jobs' values without touching these.
struct PrintTabValues {
    int m_bRtlFileErrorCheck = 0; // "RTL File Error Check", the box "RTL Error Check" (1191)
    int m_bPrintRunning = 0;      // a job started from this tab runs
    int m_bPrintPaused = 0;
    int m_nRtlLeftMargin = 0;  // 0.1 mm, "RTL Left Margin"
    int m_nRtlTopMargin = 0;   // 0.1 mm, "RTL Top Margin", may be negative
    int m_nRtlRightMargin = 0; // mm, not stored
    int m_nBackCopyNumber = 1; // 1 to 1000
    int m_nBackCopyMargin = 0; // mm, 0 to 500
    int m_nSideCopyNumber = 1; // 1 to 100
    int m_nSideCopyMargin = 0; // 0.1 mm, 0 to 20000
};
