// The settings file fuzz target's entry over its committed corpus, with the tests' sanitizers.

#include "sei_fuzz_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(SeiFuzzReplay, CorpusReadsWithoutFault)
{
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HELMO_SEI_FUZZ_CORPUS)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Names the corpus file in any failure reported during this pass, since the check itself
        // shows only the return value.
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(SeiFuzzOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++nFiles;
    }
    // An empty corpus folder would skip the loop and pass unnoticed; the count turns that into a
    // failure. Folders and other entries that are not regular files do not count.
    EXPECT_GT(nFiles, 0);
}

} // namespace
