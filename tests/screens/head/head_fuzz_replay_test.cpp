// The head and ink file readers' fuzz corpora, replayed with the tests' compiler and sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadFuzzReplay, CorporaGoThroughWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("waveform", WaveformFileFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("ink_list", InkListFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("refill_log", RefillLogFuzzOneInput);
}

} // namespace
