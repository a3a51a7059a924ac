#pragma once
// The job list printed through the main dialog against the simulated controller: small job
// files written into the job folder, found by a search, ordered and started with Print.

#include "main_dialog_fixture.h"

#include "engine_job_runner.h"
#include "screens/jobs/job_list.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <algorithm>
#include <filesystem>

inline engine_test::EngineJob SmallJob(unsigned nSeed, int nLines)
{
    engine_test::EngineJob job;
    job.nWidth = 24;
    job.nHeight = nLines;
    job.nPrintDir = 1;
    job.nSeed = nSeed;
    // What a job of the list prints with: its colour band at the default position.
    job.bColourBand = true;
    job.nColourBandPosMm = 20;
    return job;
}

class JobPrintMainTest : public MainDialogTest {
protected:
    // The jobs j1.rtl, j2.rtl, ... in the job folder, found by a search and saved.
    void WriteJobs(const std::vector<engine_test::EngineJob>& jobs)
    {
        m_strFolder = sandbox.driveD() + "/PX-7362/RIPFILE";
        std::filesystem::create_directories(m_strFolder);
        std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/SETFILE");
        for (std::size_t i = 0; i < jobs.size(); ++i)
            rtlgen::SaveBytes(JobPath(static_cast<int>(i) + 1), engine_test::JobFileBytes(jobs[i], 0));
        CJobList list;
        list.SearchJobFolder();
        ASSERT_EQ(list.m_nJobCount, static_cast<int>(jobs.size()));
        for (JobItem& row : g_arrJobTable)
            row = JobItem();
    }
    std::string JobPath(int n) const { return m_strFolder + "/j" + std::to_string(n) + ".rtl"; }
    // The row of job jN.
    static int RowOf(CJobTab& tab, int n)
    {
        const CString strName = CString(("j" + std::to_string(n) + ".rtl").c_str());
        for (int i = 0; i < tab.m_nJobCount; ++i)
            if (g_arrJobTable[i].strFileName == strName)
                return i;
        return -1;
    }
    // Jobs j1 .. jN ordered 1 .. N, set up and listed, with the notification link up.
    void OrderJobs(CHelmoDlg& d, int nJobs)
    {
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        for (int n = 1; n <= nJobs; ++n) {
            const int nRow = RowOf(tab, n);
            ASSERT_GE(nRow, 0);
            JobItem& row = g_arrJobTable[nRow];
            row.bSettingDone = 1;
            row.nOrderNo = n;
            row.nStatus = JOB_STANDBY;
        }
        tab.m_nOrderCount = nJobs;
        tab.FillJobList();
        tab.SelectJob(0);
    }
    void ClickPrint(CHelmoDlg& d)
    {
        d.m_tabJob.GetDlgItem(IDC_JOB_PRINT)->EnableWindow(TRUE);
        platform::test::Click(d.m_tabJob, IDC_JOB_PRINT);
    }
    ULONGLONG InputBytes() { return Stats().bytes; }
    int Count(UINT nID) const { return static_cast<int>(std::count(opened.begin(), opened.end(), nID)); }
    static int Status(CJobTab& tab, int n) { return g_arrJobTable[RowOf(tab, n)].nStatus; }

    // Answers the questions of the job tab (the winder, the abort) with bYes; every other message
    // dialog with OK, recording its text.
    void AnswerQuestions(const bool& bYes)
    {
        onModal = [this, &bYes](CDialog& d) {
            if (d.GetTemplateID() != IDD_MESSAGE_DLG)
                return false;
            auto& box = static_cast<CMessageDlg&>(d);
            messages.push_back(box.m_strMessage);
            const bool bQuestion = box.m_strCancelCaption == g_strNo[g_nLanguage];
            platform::test::Click(d, !bQuestion || bYes ? IDOK : IDCANCEL);
            return true;
        };
    }

    // The log from now on; LogCount counts a text in what it gained.
    void MarkLog() { m_nLogMark = helmo_test::RunLogText().size(); }
    int LogCount(const std::string& strText) const
    {
        const std::string log = helmo_test::RunLogText();
        const std::string since = log.size() >= m_nLogMark ? log.substr(m_nLogMark) : std::string();
        int n = 0;
        for (std::size_t at = since.find(strText); at != std::string::npos; at = since.find(strText, at + 1))
            ++n;
        return n;
    }

    std::vector<CString> messages;

private:
    std::size_t m_nLogMark = 0;
    std::string m_strFolder;
};
