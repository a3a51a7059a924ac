#pragma once
// Shared helpers of the pattern tests: a pattern job on its own print output engine, the
// frame of a staged job checked byte by byte against the layout of a pattern job, the rasters
// a build draws, and the conversion done again one head after another.

#include "print/patterns/calib_pattern_job.h"
#include "platform/message_box.h"
#include "print/engine/print_output.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pattern_test {

// Every message box of the test, answered OK.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    std::vector<std::string> texts;

private:
    platform::MessageBoxHandler m_previous;
};

struct PatternEnv {
    CPrintOutput output;
    CalibrationTabPatternValues repeat;
};

// The frame with its own engine and counters. Allocation nFailAt (0 is the first) fails;
// every size asked for is kept.
class TestPatternJob : private PatternEnv, public CCalibPatternJob {
public:
    TestPatternJob() : CCalibPatternJob(PatternEnv::output, PatternEnv::repeat) {}
    ~TestPatternJob() override { FreePatternBuffers(); }

    CPrintOutput& Output() { return PatternEnv::output; }
    CalibrationTabPatternValues& Repeat() { return PatternEnv::repeat; }
    std::string_view Staged() const;

    int nFailAt = -1;
    std::vector<DWORD> requests;
    bool bStepByStep = false; // the conversion through pCal2Data and pHeadData

protected:
    BYTE* AllocPatternBuffer(DWORD nBytes) override;
    bool ConvertsInOneWalk() const override { return !bStepByStep && CCalibPatternJob::ConvertsInOneWalk(); }
};

// The job header registers that differ between patterns; C A B P T E F are 0 0 0x100000 0 1 1 0.
struct JobRegisters {
    DWORD r, y, w, h, q, d;
};

// The layout of a pattern job: a 168-byte header, passes of eight head blocks (ESC # D, the
// letter, the size in eight hexadecimal digits and four blanks, twice; the data; the trailer),
// and the job end when there is one.
std::string ExpectedJobHeader(const JobRegisters& reg);
std::string ExpectedBlockHeader(char chHead, DWORD nSize);
extern const std::string kBlockTrailer;
extern const std::string kJobEnd;

using StagedPass = std::array<std::string_view, kHeadCount>;
// Walks the staged bytes along that layout; fails at the first byte that differs.
::testing::AssertionResult ReadStagedJob(std::string_view staged, const JobRegisters& reg, int nPasses,
                                         DWORD nHeadDataSize, bool bJobEnd, std::vector<StagedPass>& passes);

// The rasters of every conversion cycle, kept whole (small and single-pass patterns).
struct CapturedRasters {
    std::vector<std::array<std::vector<BYTE>, kHeadCount>> cycles;
    DWORD nSize = 0;
    void Attach(CCalibPatternJob& job);
    const BYTE* Line(int nCycle, int h, DWORD nLine) const { return cycles[nCycle][h].data() + 664u * nLine; }
    DWORD Lines() const { return nSize / 664; }
};

// The conversion of one drawn raster done again in one thread: mirrored (unless not), lines
// reversed, arranged.
std::vector<BYTE> ConvertAlone(const BYTE* raster, DWORD nSize, bool bMirror, PatternArrangeMap map, BYTE direction);
bool IsConverted(std::string_view staged, const BYTE* raster, DWORD nSize, bool bMirror, PatternArrangeMap map,
                 BYTE direction);
std::uint64_t Fingerprint(std::string_view bytes);
// The conversion is done again for these heads only: the label head and one other. The
// loops over all eight heads are checked on small rasters.
inline constexpr int kCheckedHeads[] = {4, 7};

// What each cycle's converted head data should be, by fingerprint, for large patterns.
struct ExpectedConversions {
    struct Cycle {
        bool bMirror;
        PatternArrangeMap map;
        BYTE direction;
    };
    std::vector<Cycle> plan;                                         // one entry per conversion cycle
    std::vector<std::array<std::uint64_t, kHeadCount>> fingerprints; // of kCheckedHeads
    // Also looks at each cycle's rasters as they were drawn.
    std::function<void(int nCycle, BYTE* const (&rasters)[kHeadCount], DWORD nSize)> check;
    void Attach(CCalibPatternJob& job);
    // Every staged pass against its cycle; nCopies: passes staged per cycle.
    ::testing::AssertionResult Matches(const std::vector<StagedPass>& passes, int nCopies = 1) const;
};

// Pixel helpers on captured lines.
int Nozzle(const BYTE* line, int n);
// The nozzles of a line that hold a drop.
std::vector<int> SetNozzles(const BYTE* line);
bool LineIsEmpty(const BYTE* line);
// The characters of nChars cells read back (full or half cells); '?' for a cell that is no glyph.
std::string ReadText(const BYTE* raster, DWORD nLine, DWORD nColumn, int nChars, bool bHalf);

// A raster as a PNG in the tests' picture folder: head lines left to right, slots top to bottom.
void WriteRasterPng(const std::string& name, const BYTE* raster, DWORD nSize);

} // namespace pattern_test
