#pragma once
// An Align file as the tests write it: the keys spelt out in the file's order, and a whole
// file of values that tell the entries apart.

#include "screens/calibration/align_file.h"

#include <gtest/gtest.h>

#include <string>

namespace aligntest {

// The keys as the file lists them, written out in full.
// clang-format off
inline const char* const kKeys[kAlignFileEntries] = {
    "MainScanAdjustment:Normal600_Y", "MainScanAdjustment:Normal600_R", "MainScanAdjustment:Normal600_O",
    "MainScanAdjustment:Normal600_M", "MainScanAdjustment:Normal600_K", "MainScanAdjustment:Normal600_B",
    "MainScanAdjustment:Normal600_Lk", "MainScanAdjustment:Normal600_C",
    "MainScanAdjustment:Interleave600_Y", "MainScanAdjustment:Interleave600_R", "MainScanAdjustment:Interleave600_O",
    "MainScanAdjustment:Interleave600_M", "MainScanAdjustment:Interleave600_K", "MainScanAdjustment:Interleave600_B",
    "MainScanAdjustment:Interleave600_Lk", "MainScanAdjustment:Interleave600_C",
    "MainScanAdjustment:Normal900_Y", "MainScanAdjustment:Normal900_R", "MainScanAdjustment:Normal900_O",
    "MainScanAdjustment:Normal900_M", "MainScanAdjustment:Normal900_K", "MainScanAdjustment:Normal900_B",
    "MainScanAdjustment:Normal900_Lk", "MainScanAdjustment:Normal900_C",
    "MainScanAdjustment:Interleave900_Y", "MainScanAdjustment:Interleave900_R", "MainScanAdjustment:Interleave900_O",
    "MainScanAdjustment:Interleave900_M", "MainScanAdjustment:Interleave900_K", "MainScanAdjustment:Interleave900_B",
    "MainScanAdjustment:Interleave900_Lk", "MainScanAdjustment:Interleave900_C",
    "BidirectionalAdjustment:Normal600_Y", "BidirectionalAdjustment:Normal600_R",
    "BidirectionalAdjustment:Normal600_O", "BidirectionalAdjustment:Normal600_M",
    "BidirectionalAdjustment:Normal600_K", "BidirectionalAdjustment:Normal600_B",
    "BidirectionalAdjustment:Normal600_Lk", "BidirectionalAdjustment:Normal600_C",
    "BidirectionalAdjustment:Interleave600_Y", "BidirectionalAdjustment:Interleave600_R",
    "BidirectionalAdjustment:Interleave600_O", "BidirectionalAdjustment:Interleave600_M",
    "BidirectionalAdjustment:Interleave600_K", "BidirectionalAdjustment:Interleave600_B",
    "BidirectionalAdjustment:Interleave600_Lk", "BidirectionalAdjustment:Interleave600_C",
    "BidirectionalAdjustment:Normal900_Y", "BidirectionalAdjustment:Normal900_R",
    "BidirectionalAdjustment:Normal900_O", "BidirectionalAdjustment:Normal900_M",
    "BidirectionalAdjustment:Normal900_K", "BidirectionalAdjustment:Normal900_B",
    "BidirectionalAdjustment:Normal900_Lk", "BidirectionalAdjustment:Normal900_C",
    "BidirectionalAdjustment:Interleave900_Y", "BidirectionalAdjustment:Interleave900_R",
    "BidirectionalAdjustment:Interleave900_O", "BidirectionalAdjustment:Interleave900_M",
    "BidirectionalAdjustment:Interleave900_K", "BidirectionalAdjustment:Interleave900_B",
    "BidirectionalAdjustment:Interleave900_Lk", "BidirectionalAdjustment:Interleave900_C",
    "BidirectionalAdjustment:FeedValue600_Normal", "BidirectionalAdjustment:FeedValue600_Interleave",
    "BidirectionalAdjustment:FeedValue1200_Normal", "BidirectionalAdjustment:FeedValue1200_Interleave",
    "BidirectionalAdjustment:FeedValue1800_Normal", "BidirectionalAdjustment:FeedValue1800_Interleave",
    "BidirectionalAdjustment:FeedValue2400_Normal", "BidirectionalAdjustment:FeedValue2400_Interleave",
    "RightMargin",
};
// clang-format on

// A value that tells the entries apart, with both signs.
inline int ValueOf(int k)
{
    return (k % 2 == 0 ? 1 : -1) * (k + 1);
}

// A whole file of those values, each entry on its line ended by eol.
inline std::string Entries(const std::string& eol = "\r\n")
{
    std::string text = std::string("AlignFile") + eol;
    for (int k = 0; k < kAlignFileEntries; ++k)
        text += std::string(kKeys[k]) + " = " + std::to_string(ValueOf(k)) + eol;
    return text;
}

// s with its first from replaced by to.
inline std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

} // namespace aligntest
