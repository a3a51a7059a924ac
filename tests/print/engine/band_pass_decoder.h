#pragma once
// Maps every pixel of a decoded print stream back to the images of its layers: the arrangement
// is inverted with the arrangers' oracle (each slot's delay and source nozzle), the band line
// gives the copy across and the column, the nozzle row the layer (engine A's rows, or in the
// two-layer modes engine B's first rows), and the layer's pass rule the image line of each
// nozzle row in each of its bands: in band b with phase p = b mod P, nozzle row B + r prints
// stored line (b - P + 1) H + p + P r, blank when negative or past the data; engine B's bands
// start after its P lead-in bands, and its 96 reserved rows print row H - 96 P + P r + p of
// its band. Every pixel is checked under its layer's mask. Everything the decoder knows of a
// job comes from the job and the geometry and mask tables, never from the engines.

#include "engine_job_runner.h"
#include "print_stream_reader.h"

#include <string>
#include <vector>

namespace engine_test {

struct LineIdCheck {
    std::vector<std::string> errors; // the first few faults, each with where it was found
    long long nFaults = 0;
    long long nPixelsPrinted = 0; // image pixels found in the stream
    std::size_t nBandPasses = 0;
};

// Checks every band pass of the stream against the images of the job: every image pixel of a
// layer lands exactly once (twice with Double Strike) where its layer's rule prints it, and
// every other pixel of the stream is blank; with one file in both layers, the two layers'
// masks share out every pixel they both print.
LineIdCheck CheckLineIds(const EngineJob& job, const StreamRead& stream);

// Runs the job and checks it: started and fed without a message, a stream of the form with
// one band per feed step, as many as the band totals of both engines, every pixel in place.
void ExpectEveryPixelOnce(const EngineJob& job);

// File lines that fill one band at a resolution code, pass mode and print mode.
int LinesPerBand(int nResolutionCode, int nPassMode, int nPrintMode = 0);

} // namespace engine_test
