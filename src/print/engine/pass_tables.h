#pragma once
// The pass tables of the band engines: for every ResolutionIndex, the passes of a band, the
// pointer slot of new lines, the rows that make a band, the first row in print mode 200, the
// flush bands after the job's last line and the row step of the middle slots' buffers.

#include "print/engine/resolution.h"

// Constant tables by ResolutionIndex: the 1X family serves pass modes 0 and 2, the 2Z family
// pass mode 1 (every resolution with twice the passes).
extern const int maxPassTbl_1X[kResolutionCount];
extern const int arrPos_1X[kResolutionCount];
extern const int arrInc_1X[kResolutionCount];
extern const int fullRemainNo_1X[kResolutionCount];
extern const int halfRemainNo_1X[kResolutionCount];
extern const int maxPassTbl_2Z[kResolutionCount];
extern const int arrPos_2Z[kResolutionCount];
extern const int arrInc_2Z[kResolutionCount];
extern const int fullRemainNo_2Z[kResolutionCount];
extern const int halfRemainNo_2Z[kResolutionCount];

struct PassTables {
    int m_arrNozzleNo[kResolutionCount] = {};
    int m_arrStartNzNo[kResolutionCount] = {}; // written by print-mode-200 jobs only
    int m_arrPos[kResolutionCount] = {};
    int m_arrRemainNo[kResolutionCount] = {};
    int m_arrMaxPass[kResolutionCount] = {};
    int m_arrInc[kResolutionCount] = {};
};

// Builds the tables for a job's pass mode and print mode from the nozzle-count tables as they
// stand now. Leaves m_arrStartNzNo as it was unless nPrintMode is 200.
void FillPassTables(PassTables& t, int nPassMode, int nPrintMode);
