#pragma once
// What a job-list job's start derives from its row: the pass and two-layer mode of its print
// mode, the feed compensation set, the margins sent to the controller, the job parameter block
// the band engines read, and the lines of its print-start block in the run-time log.

#include "print/engine/print_screens.h"
#include "screens/jobs/job_item.h"

#include <vector>

struct JobVariant {
    int nPassMode = 0;  // g_nPassMode: 0 Normal, 1 Interleave 1, 2 Interleave 2
    int nPrintMode = 0; // g_nPrintMode: 0 one layer, 100 or 200 two layers
    int bLayerMaskA = 0;
    int bLayerMaskB = 0;
    int bLayerMaskC = 0;
};
// Print modes 0 to 11; any other value is Normal.
JobVariant JobVariantOf(int nPrintMode);

// The calibration set (feed compensation mode 0 to 5) of the resolution code and print mode.
int CalibValueOf(int nResolutionCode, int nPrintMode);

struct JobMargins {
    int nRtlLeftMargin = 0;   // 0.1 mm; negative when the colour band reaches past the margin
    int nColorBandMargin = 0; // mm; 0 without colour band, else at least 28
};
JobMargins JobMarginsOf(const JobItem& job);

// The print tab's job parameter block as a job of the job list fills it; every conversion to
// int truncates toward zero.
struct JobParameterBlock {
    int m_nJobRepeatMode = 0;
    int m_nMainCopies = 1;
    double m_dMainCopies = 1.0;
    int m_nSubCopies = 1;
    int m_bMultiCopy = 0;
    int m_nPrintWidthMm = 0;
    int m_nPrintLengthMm = 0;
    int m_nPrintWidthDots = 0;
    int m_nPrintLengthLines = 0;
    int m_nMainGap = 0; // 0.1 mm
    double m_dMainGapMm = 0.0;
    int m_nMainGapDots = 0;
    int m_nMainGapHalfDots = 0;
    int m_nSubGap = 0;
};
JobParameterBlock JobParametersOf(const JobItem& job);
// The block into the values the band engines read, and the row's values they read.
void ApplyJobParameters(const JobParameterBlock& p, PrintTabJobValues& tab);
void FillJobRowPrintValues(const JobItem& job, JobRowPrintValues& row);

// The print-start block, one complete line ("\n" included) a log write.
std::vector<CString> PrintStartLogLines(const JobItem& job);
