#pragma once
// A sandboxed "D:\" with the job folder and the settings folder, RTL job files written into
// it, a blank job table, and every message box recorded and answered with OK.

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/test_seam.h"
#include "platform/wnd.h"
#include "rtlgen/rtl_writer.h"
#include "screens/jobs/job_item.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/job_list.h"
#include "support/temp_dir.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jobtest {

// A 24-bit BMP of the size given, every pixel black.
inline std::string Bmp(int nWidth, int nHeight)
{
    const int nStride = (nWidth * 3 + 3) / 4 * 4;
    const std::uint32_t nData = static_cast<std::uint32_t>(nStride * nHeight);
    std::string b(54, '\0');
    auto put = [&](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54 + nData, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(nWidth), 4);
    put(22, static_cast<std::uint32_t>(nHeight), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, nData, 4);
    return b + std::string(nData, '\0');
}

// A FILETIME (UTC) whose local time is the one given.
inline FILETIME LocalTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute)
{
    SYSTEMTIME st;
    st.wYear = wYear;
    st.wMonth = wMonth;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    FILETIME local;
    FILETIME utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

class JobFolderTest : public ::testing::Test {
public:
    static CString JobPath(const std::string& name) { return CString(kJobFolder) + name.c_str(); }

protected:
    void SetUp() override
    {
        g_nLanguage = 0;
        std::filesystem::create_directories(JobFolder());
        std::filesystem::create_directories(m_sandbox.driveD() + "/PX-7362/SETFILE");
        m_previousHandler = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        for (JobItem& row : g_arrJobTable)
            row = JobItem();
        g_nCurJobRow = 0;
        g_pCurJob = &g_arrJobTable[0];
    }
    void TearDown() override
    {
        platform::SetMessageBoxHandler(m_previousHandler);
        g_nLanguage = 0;
    }

    std::string JobFolder() const { return m_sandbox.driveD() + "/PX-7362/RIPFILE"; }
    std::string JobSetFile() const { return m_sandbox.driveD() + "/PX-7362/SETFILE/JobSet.bin"; }
    // A job file with this header and room for its lines (the reader checks that the file
    // can hold them; their bytes are never read here); nPad bytes more change its size.
    void WriteJob(const std::string& name, const rtlgen::RtlHeaderValues& h, int nPad = 0) const
    {
        const std::string lines(static_cast<std::size_t>(h.nHeight) * 32, '\0');
        rtlgen::SaveBytes(JobFolder() + "/" + name,
                          rtlgen::RtlHeader(h) + lines + rtlgen::RtlEndMarker() + std::string(nPad, '\0'));
    }
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        rtlgen::SaveBytes(JobFolder() + "/" + name, bytes);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(JobFolder() + "/" + name); }

    // 600 x 300 dpi unless told otherwise: 1200 x 600 dots are 50.8 x 50.8 mm.
    static rtlgen::RtlHeaderValues Header(int nWidth = 1200, int nHeight = 600, int nCode = 4)
    {
        rtlgen::RtlHeaderValues h;
        h.nWidth = nWidth;
        h.nHeight = nHeight;
        h.nResolutionCode = nCode;
        h.nParamM = 1;
        h.nParamB = 2;
        h.nPrintDir = 1;
        return h;
    }

    helmo_test::SandboxEnvironment m_sandbox;
    std::vector<CString> boxes;

private:
    platform::MessageBoxHandler m_previousHandler;
};

// What the tests of a job screen's page stand on: the application made first (its message box
// handler gives way to the fixture's), no modal answers left over, millimetres. At the end every
// modal dialog must have had its answer.
class JobPageTest : public JobFolderTest {
protected:
    void SetUp() override
    {
        platform::test::App();
        JobFolderTest::SetUp();
        platform::test::ClearModalAnswers();
        platform::test::TakeUnansweredModals();
        g_nUnitSystem = 0;
    }
    void TearDown() override
    {
        EXPECT_TRUE(platform::test::TakeUnansweredModals().empty()) << "a modal dialog had no answer";
        platform::test::ClearModalAnswers();
        g_nUnitSystem = 0;
        JobFolderTest::TearDown();
    }
};

} // namespace jobtest
