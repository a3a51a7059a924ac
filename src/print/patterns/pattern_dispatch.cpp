// The build step of a calibration print: which builder a pattern number runs, with the log
// line and the passes that size the staging buffers.

#include "print/patterns/calib_pattern_job.h"

namespace {

using Builder = bool (*)(CCalibPatternJob&);

// nPasses counts the sets of head blocks that one build stages: the horizontal interleave patterns
// print three phases twice each, so 6. Too low a count can leave the staging buffers short, and
// FinishPatternJob then refuses the job.
struct PatternBuild {
    int nPattern;
    const char* pszLog; // nullptr: nothing is logged
    int nPasses;
    Builder build;
    bool bLayout = true; // false: the builder returns at once by design
};

// Rows are found by nPattern, so their order does not matter, but a number may stand only once,
// since the first match wins. The lambdas capture nothing, which lets them convert to the plain
// function pointer Builder. m_nPassMode is read in two ways: pattern 2 takes it as a feed mode,
// where 22 is valid, while 18 and 19 take it as a pass count, where 22 is refused.
constexpr PatternBuild kPatternBuilds[] = {
    {1, "Calib Pattern - PRIME\n", 1, [](CCalibPatternJob& j) { return j.BuildPrimePattern(); }},
    {2, "Calib Pattern - FEED STEP\n", 2, [](CCalibPatternJob& j) { return j.BuildFeedStepPattern(j.m_nPassMode); }},
    {3, "Calib Pattern - HORIZONTAL 600DPI NORMAL\n", 2,
     [](CCalibPatternJob& j) { return j.BuildHorizontalNormalPattern(0); }},
    {5, "Calib Pattern - HORIZONTAL 900DPI NORMAL\n", 2,
     [](CCalibPatternJob& j) { return j.BuildHorizontalNormalPattern(1); }},
    {4, "Calib Pattern - HORIZONTAL 600DPI INTERLEAVE\n", 6,
     [](CCalibPatternJob& j) { return j.BuildHorizontalInterleavePattern(0); }},
    {6, "Calib Pattern - HORIZONTAL 900DPI INTERLEAVE\n", 6,
     [](CCalibPatternJob& j) { return j.BuildHorizontalInterleavePattern(1); }},
    {7, "Calib Pattern - BIDIRECTIONAL 600DPI NORMAL\n", 4,
     [](CCalibPatternJob& j) { return j.BuildBidirNormalPattern(0); }},
    {9, "Calib Pattern - BIDIRECTIONAL 900DPI NORMAL\n", 4,
     [](CCalibPatternJob& j) { return j.BuildBidirNormalPattern(1); }},
    {8, "Calib Pattern - BIDIRECTIONAL 600DPI INTERLEAVE\n", 8,
     [](CCalibPatternJob& j) { return j.BuildBidirInterleavePattern(0); }},
    {10, "Calib Pattern - BIDIRECTIONAL 900DPI INTERLEAVE\n", 8,
     [](CCalibPatternJob& j) { return j.BuildBidirInterleavePattern(1); }},
    {11, "Calib Pattern - SLANT + LEVEL\n", 2, [](CCalibPatternJob& j) { return j.BuildSlantLevelPattern(0); }},
    {12, nullptr, 1, [](CCalibPatternJob& j) { return j.BuildLevelPattern(); }},
    {13, nullptr, 1, [](CCalibPatternJob& j) { return j.BuildPattern13(); }, false},
    {14, nullptr, 1, [](CCalibPatternJob& j) { return j.BuildPattern14(); }, false},
    {15, "Calib Pattern - BIDIRECTIONAL 600DPI NORMAL - 1 COLOR\n", 4,
     [](CCalibPatternJob& j) { return j.BuildBidirNormalOneColorPattern(0, static_cast<BYTE>(j.m_nColor)); }},
    {18, "Calib Pattern - FEED COMPENSATION\n", 1,
     [](CCalibPatternJob& j) { return j.BuildFeedCompensationPattern(static_cast<BYTE>(j.m_nPassMode)); }},
    {19, "Calib Pattern - FEED COMPENSATION\n", 1,
     [](CCalibPatternJob& j) { return j.BuildFeedCompensationPattern(static_cast<BYTE>(j.m_nPassMode)); }},
    {20, "Calib Pattern - BIDIRECTIONAL 600DPI INTERLEAVE - 1 COLOR\n", 8,
     [](CCalibPatternJob& j) { return j.BuildBidirInterleaveOneColorPattern(0, static_cast<BYTE>(j.m_nColor)); }},
    {21, nullptr, 1, [](CCalibPatternJob& j) { return j.BuildPattern21(static_cast<BYTE>(j.m_nPatternParam)); }, false},
    {23, "Calib Pattern - HORIZONTAL 600DPI NORMAL - 1 COLOR\n", 2,
     [](CCalibPatternJob& j) { return j.BuildHorizontalNormalOneColorPattern(0, static_cast<BYTE>(j.m_nColor)); }},
    {24, "Calib Pattern - HORIZONTAL 600DPI INTERLEAVE - 1 COLOR\n", 6,
     [](CCalibPatternJob& j) { return j.BuildHorizontalInterleaveOneColorPattern(0, static_cast<BYTE>(j.m_nColor)); }},
    {25, nullptr, 2, [](CCalibPatternJob& j) { return j.BuildPattern25(1); }},
};

// Patterns 0, 16, 17 and 22 (and any other number) build nothing.
const PatternBuild* PatternBuildOf(int nPattern)
{
    for (const PatternBuild& b : kPatternBuilds) {
        if (b.nPattern == nPattern)
            return &b;
    }
    return nullptr;
}

} // namespace

// False for a number without a row and for 13, 14 and 21. Pattern 25 answers true, although its
// builder only shows a message and refuses.
bool CCalibPatternJob::PatternHasLayout(int nPattern)
{
    const PatternBuild* pBuild = PatternBuildOf(nPattern);
    return pBuild && pBuild->bLayout;
}

bool CCalibPatternJob::BuildPattern(int nPattern)
{
    m_nPatternPasses = 1;
    // Cleared before the lookup, so even an unknown number drops the repeat target.
    // FinishPatternJob writes a target only when it is given a nonzero one; without this reset the
    // 178 of an earlier feed compensation print could carry over to the next pattern.
    m_nCalibPrintState = 0;
    m_nCalibSendCount = 0;
    const PatternBuild* pBuild = PatternBuildOf(nPattern);
    if (!pBuild)
        return false;
    if (pBuild->pszLog && m_log)
        m_log(pBuild->pszLog);
    // Has to be set before the builder runs: AllocPatternBuffers, reached through BeginPatternJob,
    // multiplies the staging size by this count.
    m_nPatternPasses = pBuild->nPasses;
    return pBuild->build(*this);
}
