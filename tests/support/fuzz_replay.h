#pragma once
// The corpus of a fuzz target (fuzz/corpus/<target>/), replayed through its entry: every
// file must go through without a fault, as make fuzz would have found it.

#include <cstddef>
#include <cstdint>

namespace helmo_test {

using FuzzEntry = int (*)(const std::uint8_t* pData, std::size_t nSize);

void ReplayFuzzCorpus(const char* pszTarget, FuzzEntry entry);

} // namespace helmo_test
