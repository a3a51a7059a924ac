// The sample jobs of helmo-rtlgen pass the RTL page's file check.

#include "engine_test_support.h"

#include "print/engine/rip_file.h"
#include "rtlgen/rtl_patterns.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Writes each sample pattern as a 203 by 16 job, then reads it back in file order: header, 16
// lines, end marker.
TEST(SampleJobs, EveryPatternPassesTheFileCheck)
{
    JobFolder folder;
    for (const std::string& name : rtlgen::SamplePatternNames()) {
        SCOPED_TRACE(name);
        rtlgen::RtlHeaderValues h = Header(203, 16, 9);
        CRipFile rip;
        rip.m_strFilePath
            = folder.Write(name + ".rtl", rtlgen::WriteRtlJob(h, rtlgen::SamplePattern(name, 203, 16))).c_str();
        ASSERT_EQ(rip.Open(), 0);
        ASSERT_EQ(rip.ReadHeaderInfo(), 0);
        EXPECT_EQ(rip.GetResolutionIndex(), 9);
        // 203 / 4 rounds down to 50, one short of the 51 bytes expected below; the added 32 more
        // than covers it.
        Rows rows(203 / 4 + 32);
        for (int line = 0; line < 16; ++line)
            ASSERT_EQ(rip.DeviceLinePlanes(rows.ptr), 0);
        EXPECT_EQ(rows.Length(0), 51u); // 203 pixels, four to a byte
        EXPECT_EQ(rip.CheckEndMarker(), 0);
    }
    // An unknown name must give a result that tests false.
    EXPECT_FALSE(rtlgen::SamplePattern("none", 10, 10));
}

} // namespace
