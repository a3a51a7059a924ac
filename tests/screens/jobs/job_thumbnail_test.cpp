// The preview picture's size in the 218 x 122 box.

#include "job_folder_fixture.h"

#include "screens/jobs/job_list.h"
#include "screens/jobs/job_thumbnail.h"

#include <cstdint>

namespace {

// A 24-bit BMP of the size given, every pixel black.
std::string Bmp(int nWidth, int nHeight)
{
    const int nStride = (nWidth * 3 + 3) / 4 * 4;
    const std::uint32_t nData = static_cast<std::uint32_t>(nStride * nHeight);
    std::string b(54, '\0');
    auto put = [&](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54 + nData, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(nWidth), 4);
    put(22, static_cast<std::uint32_t>(nHeight), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, nData, 4);
    return b + std::string(nData, '\0');
}

TEST(ThumbnailFit, KeepsTheProportions)
{
    const struct {
        int w, h, cx, cy;
    } cases[] = {
        {436, 122, 218, 61},
        {100, 200, 61, 122},
        {218, 122, 218, 122},
        {1000, 1, 218, 0},
        {0, 50, 218, 122},
    };
    for (const auto& c : cases) {
        const ThumbnailSize s = FitThumbnail(c.w, c.h);
        EXPECT_EQ(s.cx, c.cx) << c.w << " x " << c.h;
        EXPECT_EQ(s.cy, c.cy) << c.w << " x " << c.h;
    }
}

using ThumbnailFileTest = jobtest::JobFolderTest;

TEST_F(ThumbnailFileTest, PreviewBesideTheJobFile)
{
    WriteFile("poster.bmp", Bmp(436, 122));
    const CString strPreview = PreviewPathOf(JobPath("poster.rtl"));
    EXPECT_EQ(strPreview, JobPath("poster.bmp"));
    const ThumbnailSize s = GetThumbnailSize(strPreview);
    EXPECT_EQ(s.cx, 218);
    EXPECT_EQ(s.cy, 61);
    const ThumbnailSize missing = GetThumbnailSize(PreviewPathOf(JobPath("gone.rtl")));
    EXPECT_EQ(missing.cx, 218);
    EXPECT_EQ(missing.cy, 122);
}

} // namespace
