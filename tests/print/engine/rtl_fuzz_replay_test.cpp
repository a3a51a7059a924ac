// The job-file reader's fuzz target over its committed corpus, built with the tests'
// compiler and sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(RtlFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("rtl", RtlFuzzOneInput);
}

} // namespace
