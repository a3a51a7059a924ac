#pragma once
// CJobFailureBox: the one box of a print job that fails. A job's readers may fail several
// times over one fault (a short plane, then the line after it, and the ink-usage scan of the
// same file): the first failure is shown, every failure goes to the run-time log, and what the
// job's screens do after the failure (the next ordered job) waits until that box is answered,
// so nothing starts behind it. A failure outside a job is shown as it comes.
// User-interface thread only; a worker hands its failures over with the job's number.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <functional>
#include <vector>

class CJobFailureBox {
public:
    // A job starts: its first failure will be shown. The job's number, for its workers.
    DWORD BeginJob();
    // The running job's number; 0 while none runs.
    DWORD Job() const { return m_nJob; }

    // A failure of the running job: logged, and shown when it is the job's first.
    void Report(const CString& strMessage);
    // A failure that a worker of job nJob met: as Report while that job runs, else logged only.
    void ReportFor(DWORD nJob, const CString& strMessage);

    // The job has ended. What follows a stop on a failure, fnAfter, runs once the job's box is
    // answered, at once when none is open.
    void EndJob(std::function<void()> fnAfter = {});

private:
    void Show(const CString& strMessage);

    DWORD m_nLastJob = 0;
    DWORD m_nJob = 0;
    bool m_bShown = false;   // the running job's box has been shown
    bool m_bShowing = false; // a job's box is open
    std::vector<std::function<void()>> m_afterAnswer;
};

extern CJobFailureBox g_jobFailureBox;

// A failure that the job's readers meet, in a band's work or on the user-interface thread: to
// the job's box when the band is taken up, or at once.
void ReportJobFailure(const char* pszMessage);
