#pragma once
// What the main dialog holds for the screens besides its pages: the settings it keeps itself,
// the model's key-pad limits and the accounting of the job being printed.

#include "platform/ctime.h"
#include "platform/win_types.h"
#include "print/engine/print_globals.h"

struct MainDialogSettings {
    int m_nPrintFrequency600DPINormal = 0;
    int m_nPrintFrequency600DPIInterleave = 0;
    int m_nPrintFrequency900DPINormal = 0;
    int m_nPrintFrequency900DPIInterleave = 0;
    int m_nPrintFrequency18pl600DPINormal = 0;
    int m_nPrintFrequency18pl600DPIInterleave = 0;
    int m_nPrintFrequency18pl900DPINormal = 0;
    int m_nPrintFrequency18pl900DPIInterleave = 0;
    int m_nFeedingMoveSpeed = 0;
    int m_nMediaRemainDistance = 0;
    ULONGLONG m_nTotalPrintedLength = 0; // mm
};

// Key-pad limits of the model; lengths in 0.1 mm, m_nGapLimit in mm.
struct ModelLimits {
    int m_nLeftMarginMin = 0;
    int m_nLeftMarginMax = 0;
    int m_nTopMarginMin = 0;
    int m_nTopMarginMax = 0;
    int m_nGapRangeMin = 0;
    int m_nGapRangeMax = 0;
    int m_nGapLimit = 0;
    double m_dMaxPrintWidth = 0.0; // mm
};

// The job being printed: its times, its speed display and the print mode's masks.
struct PrintJobValues {
    CTime m_ctPrintStartTime;
    CTime m_ctPrintEndTime;
    CTimeSpan m_tsPrintTime;
    CTime m_ctSpeedStartTime;
    CTime m_ctSpeedEndTime;
    CTimeSpan m_tsSpeedElapsed;
    // 1 once the running job's measurement has its start: a pass seen before the job began
    // never starts it.
    int m_bSpeedStarted = 0;
    double m_dAreaSpeed = 0.0; // m² per hour since the job's first pass
    // The print road reads these where it can see them, so they live in g_mainDlgPrint.
    double& m_dBandFeedLength = g_mainDlgPrint.m_dBandFeedLength;
    int m_nRtlInterleave = 0;
    int& m_bLayerMaskA = g_mainDlgPrint.m_bLayerMaskA;
    int& m_bLayerMaskC = g_mainDlgPrint.m_bLayerMaskC;
    int& m_bLayerMaskB = g_mainDlgPrint.m_bLayerMaskB;
    int m_nInkUsageResult = 0;
    // 1 once the current job-list job's record is in the history file; the job tab's start
    // sets it to 0.
    int m_bJobHistoryWritten = 0;
    // 0 from a job's start until its end has been accounted; the end of a job not started,
    // or one signalled again, adds nothing.
    int m_bJobEndAccounted = 1;
};
