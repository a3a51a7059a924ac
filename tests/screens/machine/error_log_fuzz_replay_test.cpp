// The Error.log fuzz target over its committed corpus, built with the tests' compiler and
// sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorLogFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("error_log", ErrorLogFuzzOneInput);
}

} // namespace
