#pragma once
// Maps every pixel of a decoded print stream back to the image: the arrangement is inverted
// with the arrangers' oracle (each slot's delay and source nozzle), the band line gives the
// copy across and the column, and the pass rule gives the image line of each nozzle row in
// each band: in band b with phase p = b mod P, nozzle row B + r prints stored line
// (b - P + 1) H + p + P r, blank when negative or past the data. Everything the decoder
// knows of a job comes from the job and the geometry tables, never from the engine.

#include "engine_job_runner.h"
#include "print_stream_reader.h"

#include <string>
#include <vector>

namespace engine_test {

struct LineIdCheck {
    std::vector<std::string> errors;   // the first few faults, each with where it was found
    long long nFaults = 0;
    long long nPixelsPrinted = 0;      // image pixels found in the stream
    std::size_t nBandPasses = 0;
};

// Checks every band pass of the stream against the image of the job: every image pixel lands
// exactly once (twice with Double Strike) and every other pixel of the stream is blank.
LineIdCheck CheckLineIds(const EngineJob& job, const StreamRead& stream);

} // namespace engine_test
