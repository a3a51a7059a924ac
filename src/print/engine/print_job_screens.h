#pragma once
// What the job state machine calls of the job screens: the end and cancel handlers of the tab
// that started the job and the job's end time. The job screens implement it and set
// g_pPrintJobScreens; no job can start without them, so while it is null nothing is called.

class CPrintJobScreens {
public:
    virtual ~CPrintJobScreens() = default;
    // CHelmoDlg::SetJobEndTime: the job's end time and its history record.
    virtual void SetJobEndTime() = 0;
    // The controller has reported the end of a print-tab job (CPrintTab::OnPrintEnd) or of a
    // job-list job (CJobTab::OnPrintEnd).
    virtual void OnPrintTabPrintEnd() = 0;
    virtual void OnJobTabPrintEnd() = 0;
    // CJobTab::OnPrintCancelled: at the end of every cancel, also of a print-tab job.
    virtual void OnPrintCancelled() = 0;
    // An error ended the job (engine start, job-file read, end check, staging): the tab that
    // started it returns to idle as after a cancel.
    virtual void OnPrintStopped() = 0;
};

extern CPrintJobScreens* g_pPrintJobScreens;
