// The JobSet.bin fuzz target's entry over its committed corpus, built with the tests'
// compiler and sanitizers, with a job file in the sandboxed job folder.

#include "job_folder_fixture.h"
#include "jobset_fuzz_entry.h"
#include "support/corpus_replay.h"

namespace {

using JobSetFuzzReplay = jobtest::JobFolderTest;

TEST_F(JobSetFuzzReplay, CorpusReadsWithoutFault)
{
    WriteJob("a.rtl", Header());
    EXPECT_GT(helmo_test::ReplayCorpus(HELMO_JOBSET_CORPUS, JobSetFuzzOneInput), 0);
}

} // namespace
