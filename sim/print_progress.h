#pragma once
// What the controller reports of the job it prints: the print phase (0 before any print, 1
// once a job has started, then the band passes printed) and the printed length, the media
// advanced under the job's image so far, in micrometres. Both keep their values after the
// job until the next one starts, so the console reads the count a job ended or stopped at.

#include "print_stream_stats.h"

class CSimPrintProgress {
public:
    // A job's header is complete; bReservedRows: the job data type asks for the reserved rows
    // of the two-layer mode.
    void StartJob(const SimJobStats& job, bool bReservedRows);
    // The job has printed this many band passes in all.
    void SetPassesPrinted(std::size_t nPasses);

    DWORD Phase() const { return m_nPhase; }
    DWORD PrintedLengthUm() const { return m_nPrintedUm; }
    int Job() const { return m_nJob; }

private:
    int m_nJob = 0; // the job number the counts belong to
    DWORD m_nPhase = 0;
    DWORD m_nPrintedUm = 0;
    double m_dLinesPerPass = 0.0; // image lines the media advances per band pass
    ULONGLONG m_nJobLines = 0;    // image lines of the whole job, copies along included
    DWORD m_nDpiAlong = 0;
};
