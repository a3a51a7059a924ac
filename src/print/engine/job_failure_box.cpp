/*
 * Logs every failure of a print job but opens at most one box per job, and holds back what follows
 * the job until that box is answered. BeginJob hands out the number that ReportFor compares,
 * Report shows or suppresses, and EndJob runs the follow-up or queues it for Show to run
 * afterwards.
 */
#include "print/engine/job_failure_box.h"

#include "core/log_file.h"
#include "platform/message_box.h"
#include "print/engine/band_work.h"

#include <string>
#include <utility>

CJobFailureBox g_jobFailureBox;

DWORD CJobFailureBox::BeginJob()
{
    m_nJob = ++m_nLastJob;
    m_bShown = false;
    return m_nJob;
}

void CJobFailureBox::Report(const CString& strMessage)
{
    // The box is clicked away; the log keeps every failure.
    g_logFile.Write("%s\n", strMessage.GetString());
    if (m_nJob != 0 && m_bShown)
        return;
    // Set before Show, since the modal box keeps dispatching messages and a second failure may
    // arrive while it is open.
    m_bShown = m_nJob != 0;
    Show(strMessage);
}

void CJobFailureBox::ReportFor(DWORD nJob, const CString& strMessage)
{
    if (nJob == m_nJob)
        Report(strMessage);
    else
        g_logFile.Write("%s\n", strMessage.GetString());
}

void CJobFailureBox::EndJob(std::function<void()> fnAfter)
{
    m_nJob = 0;
    m_bShown = false;
    if (!fnAfter)
        return;
    if (m_bShowing)
        m_afterAnswer.push_back(std::move(fnAfter));
    else
        fnAfter();
}

void CJobFailureBox::Show(const CString& strMessage)
{
    const bool bOuter = !m_bShowing;
    m_bShowing = true;
    AfxMessageBox(strMessage, MB_OK);
    // Only the outermost box lets what waits for its answer go on.
    if (!bOuter)
        return;
    m_bShowing = false;
    // The queue is emptied before the calls, so a follow-up that opens a box and queues more does
    // not alter the vector being walked.
    for (auto& fn : std::exchange(m_afterAnswer, {}))
        fn();
}

void ReportJobFailure(const char* pszMessage)
{
    CBandWork::OnUserInterfaceThread(
        [strMessage = std::string(pszMessage)] { g_jobFailureBox.Report(strMessage.c_str()); });
}
