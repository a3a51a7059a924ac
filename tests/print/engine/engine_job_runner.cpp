/*
 * Builds synthetic print jobs, writes them as files and drives the band engines over them from
 * start to job end, collecting every byte handed over. A job passes from its file through the
 * readers opened in the print tab to the engines, which stage their output in the shared print
 * output object. That object, the print tab, the current job row and the mode globals are
 * program-wide state, so the values must be set and the readers opened before the engines start.
 * The feed loop ends when the shared state leaves the feed state, and the job end is written just
 * when that state is close.
 */
#include "engine_job_runner.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine_test {

// A hash of seed, plane, line and column, so the same position gives the same pixel wherever it is
// asked for and a checker can recompute the image without storing it. The arithmetic is unsigned
// and wraps by design; the last mask keeps two bits, a value from 0 to 3.
int TestPixel(unsigned nSeed, int nPlane, int nLine, int nColumn)
{
    std::uint32_t x = nSeed * 0x9E3779B9u ^ static_cast<std::uint32_t>(nPlane) * 0x85EBCA6Bu
                      ^ static_cast<std::uint32_t>(nLine) * 0xC2B2AE35u
                      ^ static_cast<std::uint32_t>(nColumn) * 0x27D4EB2Fu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return static_cast<int>(x & 3);
}

bool IsTwoLayer(const EngineJob& job)
{
    return job.nPrintMode == 100 || job.nPrintMode == 200;
}

std::string Describe(const EngineJob& j)
{
    std::ostringstream s;
    // A layer mask of 0 is written as '-', because the character itself would put a zero byte into
    // the message.
    if (IsTwoLayer(j))
        s << "print mode " << j.nPrintMode << " mask " << (j.chLayerMask ? j.chLayerMask : '-')
          << (j.nSeedB ? " second file " : " ");
    s << "code " << j.nResolutionCode << " pass mode " << j.nPassMode << " " << j.nWidth << " x " << j.nHeight
      << (j.nPrintDir == 1 ? " uni" : " bidi");
    if (j.nCopies > 1)
        s << " copies " << j.nCopies;
    if (j.nCopiesAcross > 1)
        s << " across " << j.nCopiesAcross << " gap " << j.nGapDots;
    if (j.bLengthMode)
        s << " length " << j.nLengthLines << " width " << j.nWidthLines;
    if (j.bDoubleStrike)
        s << " double strike";
    if (j.bVertMirror)
        s << " mirrored";
    if (j.bColourBand)
        s << " colour band " << j.nColourBandPosMm << " mm";
    return s.str();
}

void PrintTo(const NamedJob& j, std::ostream* os)
{
    *os << j.name << ": " << Describe(j.job);
}

EngineJob JobOf(int nPrintMode, int nCode, int nPassMode, int nWidth, int nHeight, int nPrintDir)
{
    EngineJob j;
    j.nPrintMode = nPrintMode;
    j.nResolutionCode = nCode;
    j.nPassMode = nPassMode;
    j.nWidth = nWidth;
    j.nHeight = nHeight;
    j.nPrintDir = nPrintDir;
    // Print mode 100, code 4, pass mode 1 and width 16 give the seed 100 + 28 + 3 + 16 = 147.
    // Height and direction are left out, so jobs that differ in those alone share the pixels of
    // the lines they have in common.
    j.nSeed = static_cast<unsigned>(nPrintMode + nCode * 7 + nPassMode * 3 + nWidth);
    return j;
}

// Like the modifiers after it, this takes the job by value and returns the changed copy, so calls
// can be nested, as in Across(Copies(job, 2), 3, 10), and the job passed in stays as it was.
EngineJob Copies(EngineJob j, int nCopies)
{
    j.nCopies = nCopies;
    return j;
}

EngineJob Across(EngineJob j, int nCopies, int nGapDots)
{
    j.nCopiesAcross = nCopies;
    j.nGapDots = nGapDots;
    return j;
}

EngineJob Length(EngineJob j, int nLengthLines, int nWidthLines)
{
    j.bLengthMode = true;
    j.nLengthLines = nLengthLines;
    j.nWidthLines = nWidthLines;
    return j;
}

EngineJob DoubleStrike(EngineJob j)
{
    j.bDoubleStrike = true;
    return j;
}

EngineJob Mirrored(EngineJob j)
{
    j.bVertMirror = true;
    return j;
}

EngineJob ColourBand(EngineJob j, int nPosMm)
{
    j.bColourBand = true;
    j.nColourBandPosMm = nPosMm;
    return j;
}

int LayerPixel(const EngineJob& job, int nLayer, int nPlane, int nLine, int nColumn)
{
    if (job.pixels)
        return job.pixels(nPlane, nLine, nColumn);
    // Layer 1 falls back to the first seed when nSeedB is 0, which matches both engines reading
    // one file in that case.
    const unsigned nSeed = nLayer == 1 && job.nSeedB != 0 ? job.nSeedB : job.nSeed;
    return TestPixel(nSeed, nPlane, nLine, nColumn);
}

std::string JobFileBytes(const EngineJob& job, int nLayer)
{
    rtlgen::RtlHeaderValues h = Header(job.nWidth, job.nHeight, job.nResolutionCode);
    h.nPrintDir = job.nPrintDir;
    std::string bytes
        = rtlgen::WriteRtlJob(h, [&job, nLayer](int p, int l, int c) { return LayerPixel(job, nLayer, p, l, c); });
    // A line number outside 1 to nHeight leaves the file whole. The condition also rules out a
    // height of 0 before the division below.
    if (job.nBadLine > 0 && job.nBadLine <= job.nHeight) {
        const std::size_t nHeader = rtlgen::RtlHeader(h).size();
        const std::size_t nLine = (bytes.size() - nHeader - rtlgen::RtlEndMarker().size()) / job.nHeight;
        bytes.replace(nHeader + (job.nBadLine - 1) * nLine, 2, "xx");
    }
    return bytes;
}

namespace {

// A failed ASSERT leaves just this function, so the caller has to ask HasFatalFailure() before it
// relies on the reader.
void OpenReader(CRipFile& rip, const std::string& path, const EngineJob& job)
{
    rip.m_strFilePath = path.c_str();
    rip.m_bHoriMirror = 0;
    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    rip.m_nPrintDir = job.nPrintDir;
    rip.m_nDoubleStrike = job.bDoubleStrike ? 3 : 0;
    rip.m_bVertMirror = job.bVertMirror ? 1 : 0;
}

} // namespace

void OpenEngineJob(const EngineJob& job, JobFolder& folder)
{
    g_nPassMode = job.nPassMode;
    g_nPrintMode = job.nPrintMode;
    g_bPrintFromPrintTab = job.bColourBand ? 0 : 1;
    g_nHeadNum = g_nHeadNumFeed = g_nHeadBlockSlots = 8;
    SetNozzleCountTables(job.nPrintMode == 200);
    g_printOutput.m_nState = g_printOutput.m_nNextState = 0;

    PrintTabJobValues& tab = g_printTab;
    tab.m_nBackCopyNumber = job.nCopies;
    tab.m_bMultiBackCopy = job.nCopies > 1 ? 1 : 0;
    tab.m_nCopyCount = 0;
    tab.m_nSideCopyNumber = job.nCopiesAcross;
    tab.m_nSideCopyMarginDots600 = job.nGapDots;
    // Integer division rounds an odd gap down: 5 dots at 600 dpi become 2 at 300 dpi.
    tab.m_nSideCopyMarginDots300 = job.nGapDots / 2;
    tab.m_bPrintByLength = job.bLengthMode ? 1 : 0;
    tab.m_nLengthLines = job.nLengthLines;
    tab.m_nWidthLines = job.nWidthLines;
    g_pCurJobRow->m_bLengthMode = job.bLengthMode ? 1 : 0;
    g_pCurJobRow->m_bColorBand = job.bColourBand ? 1 : 0;
    g_pCurJobRow->m_nColorBandPos = job.nColourBandPosMm;

    const std::string path = folder.Write("job.rtl", JobFileBytes(job, 0));
    OpenReader(tab.m_ripFileC1A, path, job);
    if (!IsTwoLayer(job) || ::testing::Test::HasFatalFailure())
        return;
    // Without a second seed both readers open the same path, each through its own reader object.
    const std::string pathB = job.nSeedB ? folder.Write("job-b.rtl", JobFileBytes(job, 1)) : path;
    OpenReader(tab.m_ripFileC1B, pathB, job);

    MainDialogPrintValues& dlg = g_mainDlgPrint;
    // At most one of the three flags ends up set; a mask of 0 clears them all, so no choice
    // survives from an earlier job.
    dlg.m_bLayerMaskA = job.chLayerMask == 'A';
    dlg.m_bLayerMaskB = job.chLayerMask == 'B';
    dlg.m_bLayerMaskC = job.chLayerMask == 'C';
    // The masks are prepared last because they are chosen by the resolution code held in engine
    // A's reader, whose header has been read by now.
    if (job.nPrintMode == 100)
        PreparePlaneMasksA(tab.m_ripFileC1A.m_nResolutionCode);
    else
        PreparePlaneMasksB(tab.m_ripFileC1A.m_nResolutionCode);
}

std::string TakeStagedBytes()
{
    // The bytes are copied out before the rotation, which moves on from the buffer they lie in.
    std::string s(reinterpret_cast<const char*>(g_printOutput.m_upPciDataCur), g_printOutput.m_nPciDataLen);
    g_printOutput.RotateDataBuffers();
    return s;
}

int FeedOneStep()
{
    CBandEngineC1A& a = g_bandEngineC1A;
    const int nPassMode = a.Job().nPassMode;
    // Starting at 1 makes the loop call the feeder at least once. Any other result, an error
    // included, ends the loop early.
    int nResult = 1;
    for (int i = 0; i < 10 && nResult == 1; ++i)
        nResult = nPassMode == 1 ? a.FeedLineMode1() : nPassMode == 2 ? a.FeedLineMode2() : a.FeedLineMode0();
    // With one layer the feeder's own result is passed on, which can still be 1 after ten calls.
    // RunEngineJob tests for -1 alone, so it simply goes on with the next step.
    if (!a.Job().TwoLayers())
        return nResult;
    CBandEngineC1B& b = g_bandEngineC1B;
    // Engine B gets its calls even when engine A has just failed; the two results are joined
    // afterwards, and a failure of either gives -1.
    int nResultB = 1;
    for (int i = 0; i < 10 && nResultB == 1; ++i)
        nResultB = nPassMode == 1 ? b.FeedLineMode1() : nPassMode == 2 ? b.FeedLineMode2() : b.FeedLineMode0();
    return nResult == -1 || nResultB == -1 ? -1 : 0;
}

int StartEngines()
{
    const PrintJobSettings& job = ScreenJobSettings();
    // Engine B is not started if engine A's start fails. Both receive the same settings object,
    // filled once from the screens.
    if (g_bandEngineC1A.StartJob(job) != 0)
        return -1;
    if (job.TwoLayers() && g_bandEngineC1B.StartJob(job) != 0)
        return -1;
    return 0;
}

JobOutput RunEngineJob(const EngineJob& job, JobFolder& folder)
{
    JobOutput out;
    OpenEngineJob(job, folder);
    if (::testing::Test::HasFatalFailure())
        return out;
    CBandEngineC1A& e = g_bandEngineC1A;
    out.nStart = StartEngines();
    if (out.nStart != 0)
        return out;
    // The print output engine holds the job's settings, as after a job start: the steps that
    // follow the job's end read them.
    g_printOutput.BeginJob(TestJobSettings());
    // The bytes staged by the start are taken before the feed loop, so they open the stream but
    // are not counted in the feed steps.
    out.stream = TakeStagedBytes();
    g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateFeed;
    for (int nStep = 0; g_printOutput.m_nState == kJobStateFeed; ++nStep) {
        // Stops a job whose state never leaves feed, so that a fault shows as a test failure and
        // not as a hang.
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
    // After a feed error or the step limit the loop may end in another state, and then no job end
    // is written. In the two-layer modes both ends are staged, A's before B's, and taken as one
    // piece.
    if (g_printOutput.m_nState == kJobStateClose) {
        e.WriteJobEnd();
        if (IsTwoLayer(job))
            g_bandEngineC1B.WriteJobEnd();
        out.stream += TakeStagedBytes();
    }
    out.nTotalBands = e.m_nTotalBands;
    out.nBandsDone = e.m_nBandsDone;
    out.nBandTotalB = IsTwoLayer(job) ? g_bandEngineC1B.m_nBandTotal : 0;
    return out;
}

void RunAndReadJob(const EngineJob& job, JobOutput& out, StreamRead& stream)
{
    JobFolder folder;
    MessageCapture messages;
    out = RunEngineJob(job, folder);
    ASSERT_EQ(out.nStart, 0);
    ASSERT_EQ(out.nFeedError, 0);
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    stream = ReadPrintStream(out.stream);
    ASSERT_EQ(stream.error, "");
}

} // namespace engine_test
