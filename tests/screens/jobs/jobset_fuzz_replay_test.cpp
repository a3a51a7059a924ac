// The JobSet.bin fuzz target's entry over its committed corpus, built with the tests'
// compiler and sanitizers.

#include "job_folder_fixture.h"
#include "jobset_fuzz_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using JobSetFuzzReplay = jobtest::JobFolderTest;

TEST_F(JobSetFuzzReplay, CorpusReadsWithoutFault)
{
    WriteJob("a.rtl", Header());
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HELMO_JOBSET_CORPUS)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(JobSetFuzzOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++nFiles;
    }
    EXPECT_GT(nFiles, 0);
}

} // namespace
