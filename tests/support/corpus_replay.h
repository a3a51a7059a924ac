#pragma once
// A fuzz target's committed corpus replayed through its entry in the tests' build: every
// regular file of the folder is one input that must read without fault (result 0).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace helmo_test {

// The number of files replayed.
inline int ReplayCorpus(const char* pszFolder, int (*pfnEntry)(const std::uint8_t*, std::size_t))
{
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pszFolder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(pfnEntry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++nFiles;
    }
    return nFiles;
}

} // namespace helmo_test
