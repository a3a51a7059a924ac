// The fuzz target's entry over its committed corpus, built with the tests' compiler and
// sanitizers.

#include "rtl_fuzz_entry.h"
#include "support/corpus_replay.h"

namespace {

TEST(RtlFuzzReplay, CorpusReadsWithoutFault)
{
    EXPECT_GT(helmo_test::ReplayCorpus(HELMO_FUZZ_CORPUS, RtlFuzzOneInput), 0);
}

} // namespace
