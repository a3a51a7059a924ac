#pragma once
// Runs synthetic jobs through the band engines the way the job state machine drives them: the
// start (engine A's, then in the two-layer modes engine B's), then feed steps of up to ten
// feeder calls of each engine while they give 1, every step's staged bytes handed over, until
// a feeder enters the close state; then the job end.

#include "engine_test_support.h"
#include "print_stream_reader.h"

#include "platform/win_types.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine_test {

// The two-bit pixels of the synthetic images, scattered so that a pixel out of place shows.
int TestPixel(unsigned nSeed, int nPlane, int nLine, int nColumn);

struct EngineJob {
    int nResolutionCode = 0;
    int nPassMode = 0;
    int nPrintMode = 0; // 100 and 200: two layers
    int nWidth = 16;
    int nHeight = 1;
    int nPrintDir = 1; // 1 unidirectional, 0 bidirectional
    int nCopies = 1;   // along the feed
    int nCopiesAcross = 1;
    int nGapDots = 0; // between copies across, 600-dpi dots; the 300-dpi gap is half
    bool bLengthMode = false;
    int nLengthLines = 0;
    int nWidthLines = 0;
    bool bDoubleStrike = false;
    bool bVertMirror = false;
    bool bColourBand = false; // a job-list job with its colour band on
    int nColourBandPosMm = 0;
    int nBadLine = 0; // 1-based line whose row command is broken, 0 for none
    unsigned nSeed = 1;
    // Two layers: engine B reads the same file as the job list gives it, or with a seed of its
    // own a second file of the same size.
    unsigned nSeedB = 0;
    char chLayerMask = 'A'; // 'A' fade, 'B' uniform, 'C' the edge masks, 0 none
    // Pixels of a hand-made image in place of the seeded ones (both layers).
    std::function<int(int nPlane, int nLine, int nColumn)> pixels;
};

bool IsTwoLayer(const EngineJob& job);
// One line of what a job is, for the failure messages.
std::string Describe(const EngineJob& job);

// A job with the name its test case goes by.
struct NamedJob {
    const char* name;
    EngineJob job;
};
void PrintTo(const NamedJob& j, std::ostream* os);

// A job of the modes and size given, seeded from them.
EngineJob JobOf(int nPrintMode, int nCode, int nPassMode, int nWidth, int nHeight, int nPrintDir);
// The job with copies along, copies across and their gap, the fixed length and width, Double
// Strike, the mirrored line order, or a job-list job's colour band.
EngineJob Copies(EngineJob j, int nCopies);
EngineJob Across(EngineJob j, int nCopies, int nGapDots);
EngineJob Length(EngineJob j, int nLengthLines, int nWidthLines);
EngineJob DoubleStrike(EngineJob j);
EngineJob Mirrored(EngineJob j);
EngineJob ColourBand(EngineJob j, int nPosMm);
// The image pixel of a layer: 0 engine A's file, 1 engine B's.
int LayerPixel(const EngineJob& job, int nLayer, int nPlane, int nLine, int nColumn);

// The job's file: the image of layer nLayer (1: engine B's own file), the broken line if any.
std::string JobFileBytes(const EngineJob& job, int nLayer);

// Sets the program-wide job values and opens the job in the print tab's readers (c1b in the
// two-layer modes) with their headers read and the plane masks prepared, as the job screens
// leave them for the engines.
void OpenEngineJob(const EngineJob& job, JobFolder& folder);

// The bytes staged since the last hand-over, then the hand-over's buffer rotation.
std::string TakeStagedBytes();

struct JobOutput {
    int nStart = 0;
    int nFeedError = 0; // -1 when a feeder failed
    std::string stream;
    std::vector<std::size_t> steps; // bytes of every feed step that staged data
    DWORD nTotalBands = 0;
    DWORD nBandsDone = 0;
    DWORD nBandTotalB = 0; // engine B's band total
};

// Opens and runs the whole job; the stream holds everything that was handed over.
JobOutput RunEngineJob(const EngineJob& job, JobFolder& folder);

// Runs the job, which must start and feed without a message, and reads its stream back, which
// must have the form; a fatal failure otherwise.
void RunAndReadJob(const EngineJob& job, JobOutput& out, StreamRead& stream);

// Feeds one state-machine step: the feeder of the pass mode up to ten times while it gives 1,
// then in the two-layer modes engine B's the same way; -1 when either failed.
int FeedOneStep();

// Engine A's and, in the two-layer modes, engine B's job start, as state 257 runs them.
int StartEngines();

} // namespace engine_test
