// The job history fuzz target over its committed corpus, built with the tests' compiler and
// sanitizers, with a sandboxed job folder for the path checks.

#include "job_folder_fixture.h"
#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

namespace {

using JobHistoryFuzzReplay = jobtest::JobFolderTest;

TEST_F(JobHistoryFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("job_history", JobHistoryFuzzOneInput);
}

} // namespace
