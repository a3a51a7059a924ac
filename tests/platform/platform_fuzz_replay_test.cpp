// The layer's fuzz targets over their committed corpora, built with the tests' compiler and
// sanitizers.

#include "fuzz_entries.h"
#include "support/fuzz_replay.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformFuzzReplay, CorporaGoThroughWithoutFault)
{
    // The entries point the registry and installation files elsewhere; the sandbox puts
    // them back.
    helmo_test::SandboxEnvironment sandbox;
    helmo_test::ReplayFuzzCorpus("registry", RegistryFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("installation", InstallationFuzzOneInput);
    helmo_test::ReplayFuzzCorpus("access_hash", AccessHashFuzzOneInput);
}

} // namespace
