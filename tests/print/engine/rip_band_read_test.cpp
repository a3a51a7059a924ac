// A band read gives what the stream reader gives: the same results, messages after the same
// calls, the same rows (old bytes where a short plane leaves them), the same kept lines and
// the stream at the same place afterwards, whatever the window's size. Small windows move
// inside a line and inside a plane; one smaller than a row reads the row where it belongs.

#include "engine_job_runner.h"
#include "engine_test_support.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/print_globals.h"
#include "print/engine/rip_band_read.h"
#include "print/engine/rip_file.h"

#include "platform/files.h"
#include "platform/page_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace engine_test;
using rtlgen::RtlCommand;

namespace {

constexpr DWORD kRoom = 200;

// Plane k of line l: n(l, k) bytes that tell line, plane and place apart.
std::string Line(int nLine, const std::function<int(int nPlane)>& nBytes, bool bPrefix = false)
{
    std::array<std::string, 8> planes;
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < nBytes(k); ++i)
            planes[k] += static_cast<char>(nLine * 37 + k * 11 + i * 3 + 1);
    return rtlgen::RtlDeviceLine(planes, bPrefix);
}

std::string Lines(int nCount, const std::function<int(int nLine, int nPlane)>& nBytes, bool bPrefixOdd = false)
{
    std::string s;
    for (int l = 0; l < nCount; ++l)
        s += Line(
            l, [&](int k) { return nBytes(l, k); }, bPrefixOdd && l % 2 == 1);
    return s;
}

struct ReadCase {
    const char* name;
    std::string lines; // what follows the header
    int nHeaderLines;
    int nCalls;       // device lines asked for
    bool bInterleave; // each line read shifted, then copied from the kept line
    bool bReverse;
    DWORD nSkip;
    DWORD nRoom = kRoom; // bytes each row buffer holds after its length word
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Outcome {
    std::vector<int> results;
    std::vector<std::size_t> messagesAfter; // messages shown so far, after each call
    std::vector<std::string> messages;
    std::vector<std::vector<BYTE>> rows;
    std::vector<std::vector<BYTE>> kept;
    int nKeptBytes = 0;
    long long llPosition = 0;
    int nClose = 0;
};

class BandRead : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override
    {
        std::copy(std::begin(g_pFileDatBuf_C1A), std::end(g_pFileDatBuf_C1A), m_engineKept);
        m_nEngineKeptBytes = g_nFileDatLen;
    }
    void TearDown() override
    {
        std::copy(std::begin(m_engineKept), std::end(m_engineKept), g_pFileDatBuf_C1A);
        g_nFileDatLen = m_nEngineKeptBytes;
        SetBandReadWindowBytes(0);
    }

    // The case read with the stream reader (nWindow -1) or through a band read, its window
    // had and warmed on workers first as a job start does when bWarmedFirst.
    Outcome Read(const ReadCase& c, long long nWindow, bool bWarmedFirst = false)
    {
        const std::string job = rtlgen::RtlHeader(Header(4 * 150, c.nHeaderLines)) + c.lines + rtlgen::RtlEndMarker();
        MessageCapture messages;
        CRipFile rip;
        rip.m_bHoriMirror = c.bReverse ? 1 : 0;
        rip.m_strFilePath = m_folder.Write("job.rtl", job).c_str();
        EXPECT_EQ(rip.Open(), 0);
        EXPECT_EQ(rip.DeviceHeader(FALSE), 0);
        rip.SetRowLayout(c.nSkip, c.nRoom);

        // Every row of the read its own buffer, holding bytes of its own before.
        const int nRowSets = c.nCalls * (c.bInterleave ? 2 : 1);
        std::vector<std::unique_ptr<Rows>> rows;
        for (int s = 0; s < nRowSets; ++s) {
            rows.push_back(std::make_unique<Rows>(c.nRoom));
            for (auto& r : rows.back()->store)
                for (std::size_t i = 4; i < r.size(); ++i)
                    r[i] = static_cast<BYTE>(0x80 + s * 5 + i);
        }
        std::vector<std::vector<BYTE>> kept(8, std::vector<BYTE>(c.nRoom + 4));
        for (int h = 0; h < 8; ++h) {
            std::fill(kept[h].begin(), kept[h].end(), static_cast<BYTE>(0xC0 + h));
            g_pFileDatBuf_C1A[h] = kept[h].data();
        }
        g_nFileDatLen = 0;

        if (nWindow >= 0) {
            SetBandReadWindowBytes(nWindow);
            if (bWarmedFirst) {
                SetPageWarmUpForTests(0);
                rip.WarmUpBandRead();
                for (int i = 0; i < 5000 && !rip.BandReadWarm(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_TRUE(rip.BandReadWarm());
                SetPageWarmUpForTests();
            }
            rip.BeginBandRead();
        }
        Outcome out;
        for (int i = 0; i < c.nCalls; ++i) {
            const int r
                = c.bInterleave ? rip.DeviceLineMode1(rows[2 * i]->ptr, nullptr) : rip.DeviceLineMode0(rows[i]->ptr, 8);
            out.results.push_back(r);
            if (r == 0 && c.bInterleave)
                out.results.push_back(rip.CopyFileLineC1A(rows[2 * i + 1]->ptr, nullptr));
            out.messagesAfter.push_back(messages.texts.size());
            if (r != 0)
                break;
        }
        if (nWindow >= 0)
            rip.EndBandRead();
        for (const auto& set : rows)
            out.rows.insert(out.rows.end(), set->store.begin(), set->store.end());
        out.kept = kept;
        out.nKeptBytes = g_nFileDatLen;
        out.llPosition = _ftelli64(rip.m_pFile);
        out.nClose = rip.DeviceClose();
        out.messages = messages.texts;
        return out;
    }

    BYTE* m_engineKept[8] = {};
    int m_nEngineKeptBytes = 0;
    JobFolder m_folder;
};

TEST_P(BandRead, GivesWhatTheStreamGives)
{
    const ReadCase& c = GetParam();
    const Outcome want = Read(c, -1);
    for (const auto& [nWindow, bWarmedFirst] : {std::pair{5LL, false}, std::pair{64LL, false}, std::pair{1000LL, false},
                                                std::pair{0LL, false}, std::pair{64LL, true}}) {
        SCOPED_TRACE("window of " + std::to_string(nWindow) + " bytes" + (bWarmedFirst ? ", warmed first" : ""));
        const Outcome got = Read(c, nWindow, bWarmedFirst);
        EXPECT_EQ(got.results, want.results);
        EXPECT_EQ(got.messages, want.messages);
        EXPECT_EQ(got.messagesAfter, want.messagesAfter);
        ASSERT_EQ(got.rows.size(), want.rows.size());
        for (std::size_t r = 0; r < want.rows.size(); ++r)
            ASSERT_EQ(got.rows[r], want.rows[r]) << "row buffer " << r % 8 << " of set " << r / 8;
        for (int h = 0; h < 8; ++h)
            EXPECT_EQ(got.kept[h], want.kept[h]) << "kept line " << h;
        EXPECT_EQ(got.nKeptBytes, want.nKeptBytes);
        EXPECT_EQ(got.llPosition, want.llPosition);
        EXPECT_EQ(got.nClose, want.nClose);
    }
}

// Planes of their own lengths, some empty, the eighth sometimes the longest.
int Uneven(int l, int k)
{
    return (l * 13 + k * 7) % 41 + (k == 7 && l % 2 ? 30 : 0);
}

// Lines of n bytes a plane, the file ending nKeep bytes into the row of plane nPlane (1 to 8)
// of line nLine.
std::string Cut(int nLines, int n, int nLine, int nPlane, int nKeep)
{
    const std::size_t nRow = rtlgen::RtlPlaneRow(std::string(static_cast<std::size_t>(n), 'x'), false).size();
    std::string s = Lines(nLines, [n](int, int) { return n; });
    s.resize(static_cast<std::size_t>(nLine) * 8 * nRow + static_cast<std::size_t>(nPlane - 1) * nRow
             + static_cast<std::size_t>(nKeep));
    return s;
}

// The fourth plane of the second line has a broken row command.
std::string BrokenSecondLine()
{
    std::string s = Line(0, [](int) { return 20; });
    for (int k = 0; k < 8; ++k)
        s += k == 3 ? RtlCommand('b', "20", 'Q') + std::string(20, 'x')
                    : rtlgen::RtlPlaneRow(std::string(20, 'y'), k == 7);
    return s;
}

const ReadCase kCases[] = {
    {"UnevenPlanesWithPrefixes", Lines(5, Uneven, true), 5, 5, false, false, 0},
    {"UnevenPlanesBehindAMargin", Lines(5, Uneven), 5, 5, false, false, 47},
    {"RowsLongerThanSmallWindows", Lines(3, [](int l, int k) { return 150 - l - k; }), 3, 3, false, false, 3},
    {"InterleaveUnevenPlanes", Lines(6, Uneven, true), 6, 6, true, false, 5},
    // Each line shorter than the last: the kept line keeps the end of the earlier ones.
    {"InterleaveShrinkingLines", Lines(5, [](int l, int k) { return 60 - 11 * l + (k == 7 ? 9 : 0); }), 5, 5, true,
     false, 0},
    {"ReverseOrder", Lines(4, [](int, int) { return 33; }), 4, 5, false, true, 2},
    {"ReverseOrderInterleave", Lines(3, [](int, int) { return 21; }), 3, 3, true, true, 0},
    {"CutInsidePlaneFive", Cut(2, 30, 1, 5, 10), 2, 2, false, false, 0},
    {"CutInsidePlaneThreeInterleave", Cut(2, 30, 1, 3, 17), 2, 2, true, false, 1},
    {"CutInsideTheEighthPlane", Cut(3, 30, 1, 8, 12), 3, 3, false, false, 0},
    {"BrokenRowCommand", BrokenSecondLine(), 2, 2, false, false, 0},
    // Rows as wide as a wide job's, which the window copies past the caches.
    {"WideRows", Lines(3, [](int l, int k) { return 4096 + 37 * k - l; }), 3, 3, false, false, 5, 4400},
    {"WideRowsInterleave", Lines(3, [](int l, int k) { return 4200 + 13 * k + l; }), 3, 3, true, false, 3, 4400},
};

INSTANTIATE_TEST_SUITE_P(Reads, BandRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class BandReadWindow : public ::testing::TestWithParam<NamedJob> {
protected:
    void TearDown() override
    {
        SetBandReadWindowBytes(0);
        g_bandEngineC1B.FreeBuffers();
        g_bandEngineC1A.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
    }
};

// A window of a few dozen bytes moves many times inside every band, with row copies waiting:
// the job's stream comes out as with the window that holds whole bands.
TEST_P(BandReadWindow, MovesInsideBandsWithoutChangingTheStream)
{
    const EngineJob& job = GetParam().job;
    JobFolder folder;
    const JobOutput whole = RunEngineJob(job, folder);
    ASSERT_EQ(whole.nFeedError, 0);
    ASSERT_FALSE(whole.stream.empty());
    SetBandReadWindowBytes(61);
    const JobOutput small = RunEngineJob(job, folder);
    EXPECT_EQ(small.nFeedError, 0);
    EXPECT_EQ(small.steps, whole.steps);
    EXPECT_TRUE(small.stream == whole.stream);
}

const NamedJob kNamedJobs[] = {
    {"CopiesAlong", Copies(JobOf(0, 1, 0, 24, 700, 0), 3)},
    {"Interleave1CopiesAlong", Copies(JobOf(0, 4, 1, 30, 500, 1), 2)},
    {"MirroredInterleave1", Mirrored(JobOf(0, 0, 1, 24, 1400, 0))},
    {"DoubleStrikeInterleave2", DoubleStrike(JobOf(0, 0, 2, 20, 300, 0))},
    {"TwoLayers", JobOf(100, 1, 0, 33, 1300, 0)},
    {"TwoLayersReservedRowsInterleave1", JobOf(200, 4, 1, 21, 700, 1)},
};

INSTANTIATE_TEST_SUITE_P(Jobs, BandReadWindow, ::testing::ValuesIn(kNamedJobs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
