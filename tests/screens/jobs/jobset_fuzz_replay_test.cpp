// The JobSet.bin fuzz target's entry over its committed corpus, built with the tests'
// compiler and sanitizers, with a job file in the sandboxed job folder.

#include "job_folder_fixture.h"
#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

namespace {

using JobSetFuzzReplay = jobtest::JobFolderTest;

TEST_F(JobSetFuzzReplay, CorpusReadsWithoutFault)
{
    WriteJob("a.rtl", Header());
    helmo_test::ReplayFuzzCorpus("jobset", JobSetFuzzOneInput);
}

} // namespace
