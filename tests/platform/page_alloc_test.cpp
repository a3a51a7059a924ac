/*
 * Checks that VirtualAlloc hands out zeroed, page-aligned memory, and that a size of zero or one
 * beyond the machine yields null.
 */
#include "platform/page_alloc.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PageAlloc, ZeroedPageAlignedMemory)
{
    constexpr std::size_t n = 64u << 20;
    auto* p = static_cast<unsigned char*>(VirtualAlloc(nullptr, n, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 4096, 0u);
    for (std::size_t i = 0; i < n; i += 4096)
        ASSERT_EQ(p[i], 0);
    p[n - 1] = 1;
    EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

TEST(PageAlloc, MoreThanTheMachineHasFailsAtOnce)
{
    // Four tebibytes; the next size, ~0, would wrap to 0 if it were rounded up to whole pages by
    // unsigned addition.
    EXPECT_EQ(VirtualAlloc(nullptr, std::size_t{1} << 42, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, ~std::size_t{0}, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
}

} // namespace
