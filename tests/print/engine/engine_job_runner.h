#pragma once
// Runs synthetic jobs through band engine A the way the job state machine drives it: the
// start, then feed steps of up to ten feeder calls while they give 1, every step's staged
// bytes handed over, until the feeder enters the close state; then the job end.

#include "engine_test_support.h"

#include "platform/win_types.h"

#include <string>
#include <vector>

namespace engine_test {

// The two-bit pixels of the synthetic images, scattered so that a pixel out of place shows.
int TestPixel(unsigned nSeed, int nPlane, int nLine, int nColumn);

struct EngineJob {
    int nResolutionCode = 0;
    int nPassMode = 0;
    int nPrintMode = 0;
    int nWidth = 16;
    int nHeight = 1;
    int nPrintDir = 1;          // 1 unidirectional, 0 bidirectional
    int nCopies = 1;            // along the feed
    int nCopiesAcross = 1;
    int nGapDots = 0;           // between copies across, 600-dpi dots; the 300-dpi gap is half
    bool bLengthMode = false;
    int nLengthLines = 0;
    int nWidthLines = 0;
    bool bDoubleStrike = false;
    bool bVertMirror = false;
    bool bColourBand = false;   // a job-list job with its colour band on
    int nColourBandPosMm = 0;
    int nBadLine = 0;           // 1-based line whose row command is broken, 0 for none
    unsigned nSeed = 1;
};

// Sets the program-wide job values and opens the job in the print tab's c1a reader with its
// header read, as the job screens leave it for the engine.
void OpenEngineJob(const EngineJob& job, JobFolder& folder);

// The bytes staged since the last hand-over, then the hand-over's buffer rotation.
std::string TakeStagedBytes();

struct JobOutput {
    int nStart = 0;
    int nFeedError = 0;               // -1 when a feeder failed
    std::string stream;
    std::vector<std::size_t> steps;   // bytes of every feed step that staged data
    DWORD nTotalBands = 0;
    DWORD nBandsDone = 0;
};

// Opens and runs the whole job; the stream holds everything that was handed over.
JobOutput RunEngineJob(const EngineJob& job, JobFolder& folder);

// Feeds one state-machine step: the feeder of the pass mode up to ten times while it gives 1.
int FeedOneStep();

} // namespace engine_test
