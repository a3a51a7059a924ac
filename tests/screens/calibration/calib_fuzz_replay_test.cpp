// The calibration table file's fuzz target over its committed corpus, built with the tests'
// compiler and sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(CalibTableFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("calib_table", CalibTableFuzzOneInput);
}

} // namespace
