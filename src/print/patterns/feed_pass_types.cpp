/*
 * Maps a feed mode to its pass type, and a pass type to the nozzles drawn for it, by linear search
 * of two constant tables.
 */
#include "print/patterns/feed_pass_types.h"

namespace {

// clang-format off
constexpr FeedPassType kFeedPassTypes[] = {
    {1, 522, 2557, 2552, 642, {2424, 2556}},
    {2, 524, 1279, 1279, 354, {1278, 1278}},
    {3, 526, 852, 852, 243, {851, 851}},
    {4, 528, 639, 639, 188, {638, 638}},
    {6, 529, 426, 426, 132, {425, 425}},
    {8, 530, 319, 319, 105, {318, 318}},
};
// clang-format on

constexpr FeedMode kFeedModes[] = {
    {1, 1, 522}, {2, 2, 524},   {3, 3, 526},   {4, 4, 528},   {6, 6, 529},
    {8, 8, 530}, {22, 2, 2522}, {24, 4, 2524}, {26, 6, 2526},
};

} // namespace

const FeedPassType* FindFeedPassType(int nPassType)
{
    for (const FeedPassType& t : kFeedPassTypes) {
        if (t.nPassType == nPassType)
            return &t;
    }
    return nullptr;
}

// Every nPassType in kFeedModes needs a row in kFeedPassTypes: BuildFeedStepPattern dereferences
// that second lookup without a null test.
const FeedMode* FindFeedMode(int nFeedMode)
{
    for (const FeedMode& m : kFeedModes) {
        if (m.nFeedMode == nFeedMode)
            return &m;
    }
    return nullptr;
}
