// The one box of a failing job: its first failure shown, the rest logged, what follows the stop
// held until the box is answered, and a late failure of an ended job never shown over the next.

#include "print/engine/job_failure_box.h"

#include "platform/message_box.h"
#include "print/engine/band_work.h"
#include "support/run_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class JobFailureBoxTest : public ::testing::Test {
protected:
    JobFailureBoxTest()
    {
        m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            shown.push_back(text.GetString());
            if (inBox)
                inBox(text);
            return IDOK;
        });
    }
    ~JobFailureBoxTest() override { platform::SetMessageBoxHandler(m_previous); }

    // Each line in the run-time log, when this program holds it.
    static void ExpectLogged(const std::vector<std::string>& lines)
    {
        const std::string log = helmo_test::RunLogText();
        if (log.empty())
            return;
        for (const std::string& line : lines)
            EXPECT_NE(log.find(" : " + line + "\r\n"), std::string::npos) << line;
    }

    CJobFailureBox box;
    std::vector<std::string> shown;
    std::function<void(const CString&)> inBox; // runs while the box is open

private:
    platform::MessageBoxHandler m_previous;
};

TEST_F(JobFailureBoxTest, AJobShowsItsFirstFailureAndLogsEveryOne)
{
    const DWORD nJob = box.BeginJob();
    box.Report("File Read Error 7 ! - Device Line() [first]");
    box.ReportFor(nJob, "File Read Error 7 ! - Device Line() [scan]");
    box.Report("RIP file error ! - Device Line() [stop]");
    EXPECT_EQ(shown, std::vector<std::string>{"File Read Error 7 ! - Device Line() [first]"});
    ExpectLogged({"File Read Error 7 ! - Device Line() [first]", "File Read Error 7 ! - Device Line() [scan]",
                  "RIP file error ! - Device Line() [stop]"});
}

TEST_F(JobFailureBoxTest, WhatFollowsTheStopWaitsForTheAnswer)
{
    box.BeginJob();
    bool bWentOn = false;
    bool bWentOnWhileOpen = false;
    // The stop comes while the box of the job's first failure is open.
    inBox = [&](const CString&) {
        box.Report("RIP file error ! - Device Line()");
        box.EndJob([&] { bWentOn = true; });
        bWentOnWhileOpen = bWentOn;
    };
    box.Report("File Read Error 7 ! - Device Line()");
    EXPECT_FALSE(bWentOnWhileOpen);
    EXPECT_TRUE(bWentOn);
    EXPECT_EQ(shown.size(), 1u);

    // With no box open, at once.
    inBox = nullptr;
    box.BeginJob();
    bWentOn = false;
    box.EndJob([&] { bWentOn = true; });
    EXPECT_TRUE(bWentOn);
}

TEST_F(JobFailureBoxTest, AnEndedJobsFailureIsLoggedAndEachJobHasItsOwnBox)
{
    const DWORD nFirst = box.BeginJob();
    box.Report("first job");
    box.EndJob();
    // The scan of the ended job reports late, while the next job runs and outside any.
    box.ReportFor(nFirst, "first job, late");
    const DWORD nSecond = box.BeginJob();
    EXPECT_NE(nSecond, nFirst);
    box.ReportFor(nFirst, "first job, later");
    box.Report("second job");
    box.EndJob();
    box.Report("outside a job");
    box.Report("outside a job, again");
    EXPECT_EQ(shown, (std::vector<std::string>{"first job", "second job", "outside a job", "outside a job, again"}));
    ExpectLogged({"first job, late", "first job, later"});
}

TEST_F(JobFailureBoxTest, ABandsFailureIsShownWhenTheBandIsTakenUp)
{
    g_jobFailureBox.BeginJob();
    CBandWork work;
    work.Start([] {
        ReportJobFailure("File Read Error 6 ! - Device Line()");
        return -1;
    });
    while (!work.Finished())
        std::this_thread::yield();
    EXPECT_TRUE(shown.empty()) << "shown on the band's thread";
    EXPECT_EQ(work.Take(), -1);
    EXPECT_EQ(shown, std::vector<std::string>{"File Read Error 6 ! - Device Line()"});
    g_jobFailureBox.EndJob();
}

} // namespace
