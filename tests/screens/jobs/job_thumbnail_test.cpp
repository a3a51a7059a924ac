// The preview picture's size in the 218 x 122 box.

#include "job_folder_fixture.h"

#include "screens/jobs/job_list.h"
#include "screens/jobs/job_thumbnail.h"

#include <cstdint>

namespace {

// Checks how a picture is scaled into the preview box, first from bare dimensions and then from
// bitmap files in the job folder. The file tests derive the preview's path from the job's path and
// pass it on to be measured. A picture that is missing or can't be read gets the full 218 x 122
// box.
TEST(ThumbnailFit, KeepsTheProportions)
{
    // The tighter side sets the scale: 436 x 122 is halved to 218 x 61, and 100 x 200 shrinks by
    // 0.61 to 61 x 122. A very flat picture may round down to height 0, while a zero width gives
    // the whole box.
    const struct {
        int w, h, cx, cy;
        // clang-format off
    } cases[] = {
        {436, 122, 218, 61},
        {100, 200, 61, 122},
        {218, 122, 218, 122},
        {1000, 1, 218, 0},
        {0, 50, 218, 122},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ThumbnailSize s = FitThumbnail(c.w, c.h);
        EXPECT_EQ(s.cx, c.cx) << c.w << " x " << c.h;
        EXPECT_EQ(s.cy, c.cy) << c.w << " x " << c.h;
    }
}

using ThumbnailFileTest = jobtest::JobFolderTest;

TEST_F(ThumbnailFileTest, PreviewBesideTheJobFile)
{
    WriteFile("poster.bmp", jobtest::Bmp(436, 122));
    const CString strPreview = PreviewPathOf(JobPath("poster.rtl"));
    EXPECT_EQ(strPreview, JobPath("poster.bmp"));
    const ThumbnailSize s = GetThumbnailSize(strPreview);
    EXPECT_EQ(s.cx, 218);
    EXPECT_EQ(s.cy, 61);
    const ThumbnailSize missing = GetThumbnailSize(PreviewPathOf(JobPath("gone.rtl")));
    EXPECT_EQ(missing.cx, 218);
    EXPECT_EQ(missing.cy, 122);
}

TEST_F(ThumbnailFileTest, AJobWithoutAPreviewSaysNothingAndAnUnreadableOneIsTracedOnce)
{
    const CString strMissing = PreviewPathOf(JobPath("sample.rtl"));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 35; ++i)
        GetThumbnailSize(strMissing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    WriteFile("broken.bmp", "BM not a picture");
    const CString strBroken = PreviewPathOf(JobPath("broken.rtl"));
    testing::internal::CaptureStderr();
    // Three failed loads of one path must leave a single error line, so the repeats stay silent.
    for (int i = 0; i < 3; ++i) {
        const ThumbnailSize s = GetThumbnailSize(strBroken);
        EXPECT_EQ(s.cx, 218);
        EXPECT_EQ(s.cy, 122);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("ERROR : Failed to load ") + strBroken.GetString() + "\n");
}

} // namespace
