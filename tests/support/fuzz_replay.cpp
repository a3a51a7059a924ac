/*
 * Feeds each regular file directly inside a target's corpus folder to the given entry as one block
 * of bytes and expects a return of 0.
 */
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace helmo_test {

void ReplayFuzzCorpus(const char* pszTarget, FuzzEntry entry)
{
    SCOPED_TRACE(pszTarget);
    int nFiles = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(HELMO_FUZZ_CORPUS) / pszTarget)) {
        if (!file.is_regular_file())
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.path().filename().string());
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++nFiles;
    }
    // A folder without regular files fails here instead of passing with nothing replayed.
    EXPECT_GT(nFiles, 0);
}

} // namespace helmo_test
