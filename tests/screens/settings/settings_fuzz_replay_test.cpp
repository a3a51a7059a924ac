// The settings files' fuzz targets over their committed corpora, built with the tests'
// compiler and sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(SeiFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("sei", SeiFuzzOneInput);
}

TEST(FeedCompFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("feed_comp", FeedCompFuzzOneInput);
}

TEST(MstFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("mst", MstFuzzOneInput);
}

} // namespace
