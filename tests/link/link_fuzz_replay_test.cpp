// The link's fuzz targets over their committed corpora, built with the tests' compiler and
// sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkFuzzReplay, CorporaGoThroughWithoutFault)
{
    helmo_test::SandboxEnvironment sandbox;
    helmo_test::ReplayFuzzCorpus("receiver", ReceiverFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("reply", ReplyFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("notice", NoticeFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("firmware_hex", FirmwareHexFuzzOneInput);
}

} // namespace
