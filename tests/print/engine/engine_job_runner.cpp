#include "engine_job_runner.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

namespace engine_test {

int TestPixel(unsigned nSeed, int nPlane, int nLine, int nColumn)
{
    std::uint32_t x = nSeed * 0x9E3779B9u ^ static_cast<std::uint32_t>(nPlane) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(nLine) * 0xC2B2AE35u ^ static_cast<std::uint32_t>(nColumn) * 0x27D4EB2Fu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return static_cast<int>(x & 3);
}

void OpenEngineJob(const EngineJob& job, JobFolder& folder)
{
    g_nPassMode = job.nPassMode;
    g_nPrintMode = job.nPrintMode;
    g_bPrintFromPrintTab = job.bColourBand ? 0 : 1;
    g_nHeadNum = g_nHeadNumFeed = g_nHeadBlockSlots = 8;
    SetNozzleCountTables(job.nPrintMode == 200);
    g_printOutput.m_nState = g_printOutput.m_nNextState = 0;

    PrintTabJobValues& tab = g_printTab;
    tab.m_nCopies = job.nCopies;
    tab.m_bRepeatFile = job.nCopies > 1 ? 1 : 0;
    tab.m_nCopyCount = 0;
    tab.m_nCopiesAcross = job.nCopiesAcross;
    tab.m_nCopyGapDots = job.nGapDots;
    tab.m_nCopyGapHalfDots = job.nGapDots / 2;
    tab.m_bLengthMode = job.bLengthMode ? 1 : 0;
    tab.m_nLengthLines = job.nLengthLines;
    tab.m_nWidthLines = job.nWidthLines;
    g_pCurJobRow->m_bLengthMode = job.bLengthMode ? 1 : 0;
    g_pCurJobRow->m_bColorBand = job.bColourBand ? 1 : 0;
    g_pCurJobRow->m_nColorBandPos = job.nColourBandPosMm;

    rtlgen::RtlHeaderValues h = Header(job.nWidth, job.nHeight, job.nResolutionCode);
    h.nPrintDir = job.nPrintDir;
    const unsigned nSeed = job.nSeed;
    std::string bytes = rtlgen::WriteRtlJob(h, [nSeed](int p, int l, int c) { return TestPixel(nSeed, p, l, c); });
    if (job.nBadLine > 0 && job.nBadLine <= job.nHeight) {
        const std::size_t nHeader = rtlgen::RtlHeader(h).size();
        const std::size_t nLine = (bytes.size() - nHeader - rtlgen::RtlEndMarker().size()) / job.nHeight;
        bytes.replace(nHeader + (job.nBadLine - 1) * nLine, 2, "xx");
    }
    CRipFile& rip = tab.m_ripFileC1A;
    rip.m_strFilePath = folder.Write("job.rtl", bytes).c_str();
    rip.m_bHoriMirror = 0;
    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    rip.m_nPrintDir = job.nPrintDir;
    rip.m_nDoubleStrike = job.bDoubleStrike ? 3 : 0;
    rip.m_bVertMirror = job.bVertMirror ? 1 : 0;
}

std::string TakeStagedBytes()
{
    std::string s(reinterpret_cast<const char*>(g_printOutput.m_upPciDataCur), g_printOutput.m_nPciDataLen);
    g_printOutput.RotateDataBuffers();
    return s;
}

int FeedOneStep()
{
    CBandEngineC1A& e = g_bandEngineC1A;
    int nResult = 1;
    for (int i = 0; i < 10 && nResult == 1; ++i)
        nResult = g_nPassMode == 1 ? e.FeedLineMode1() : g_nPassMode == 2 ? e.FeedLineMode2() : e.FeedLineMode0();
    return nResult;
}

JobOutput RunEngineJob(const EngineJob& job, JobFolder& folder)
{
    JobOutput out;
    OpenEngineJob(job, folder);
    if (::testing::Test::HasFatalFailure())
        return out;
    CBandEngineC1A& e = g_bandEngineC1A;
    out.nStart = e.StartJob();
    if (out.nStart != 0)
        return out;
    out.stream = TakeStagedBytes();
    g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateFeed;
    for (int nStep = 0; g_printOutput.m_nState == kJobStateFeed; ++nStep) {
        if (nStep > 100000) {
            ADD_FAILURE() << "the job does not end";
            break;
        }
        if (FeedOneStep() == -1) {
            out.nFeedError = -1;
            break;
        }
        if (g_printOutput.m_nPciDataLen) {
            e.UpdateProgress();
            out.steps.push_back(g_printOutput.m_nPciDataLen);
            out.stream += TakeStagedBytes();
        }
    }
    if (g_printOutput.m_nState == kJobStateClose) {
        e.WriteJobEnd();
        out.stream += TakeStagedBytes();
    }
    out.nTotalBands = e.m_nTotalBands;
    out.nBandsDone = e.m_nBandsDone;
    return out;
}

} // namespace engine_test
