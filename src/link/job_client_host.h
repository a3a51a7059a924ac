#pragma once
// What the dormant job client would drive on the print road and the job screens. Nothing in
// the console connects the client; a host is installed only where it is used.

#include "core/job_client_state.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

class CJobClientHost {
public:
    virtual ~CJobClientHost() = default;

    virtual int LoadRtlHeaderInfo(int nFlag) = 0; // CRtlColor1Tab::LoadRtlHeaderInfo; < 0 failed
    virtual void StartJob() = 0;                  // CBandEngineC1A::StartJob
    // The line feeder of the pass mode (CBandEngineC1A::FeedLineMode0, 1 or 2):
    // 1 call again, 0 a band was done, -1 read error.
    virtual int FeedLine(int nPassMode) = 0;
    virtual int GetPassMode() = 0;     // g_nPassMode
    virtual int DeviceClose() = 0;     // CRipFile::DeviceClose of the print tab's reader
    virtual void WriteJobEnd() = 0;    // CBandEngineC1A::WriteJobEnd
    virtual void UpdateProgress() = 0; // CBandEngineC1A::UpdateProgress

    // The print tab's copy counter and its text "%d /".
    virtual BOOL IsMultiCopy() = 0;
    virtual int GetCopyCounter() = 0;
    virtual void SetCopyCounter(int nCount, const CString& strText) = 0;

    virtual int RunPrintParamWaitDlg() = 0;     // CPrintParamWaitDlg, modal; IDOK or not
    virtual void SetJobEndTime() = 0;           // CHelmoDlg::SetJobEndTime
    virtual void SaveSettings() = 0;            // CHelmoDlg::SaveSettings
    virtual void PrintTabOnPrintEnd() = 0;      // CPrintTab::OnPrintEnd
    virtual void PrintTabResetPrintState() = 0; // CPrintTab::ResetPrintState
    virtual void JobTabOnPrintEnd() = 0;        // CJobTab::OnPrintEnd
};

extern CJobClientHost* g_pJobClientHost;

// The job client's state (g_nClientJobState, which the print engine's feeders also set), and
// the state it takes once the block being sent has gone out.
extern int g_nClientNextState;
