#pragma once
// The pass types of the feed patterns as the layout gives them.

struct FeedPassRow {
    int nPassType;
    int nFeedNozzle;
    int nFirstTick;  // six tick nozzles from here on the feed mark
    int nBandEnd[2]; // last band nozzle, pass 1 and pass 2
    int nLabelColumn;
    int nModeCode;
};

inline constexpr FeedPassRow kFeedPassRows[] = {
    {1, 2557, 2552, {2424, 2556}, 642, 522}, {2, 1279, 1279, {1278, 1278}, 354, 524},
    {3, 852, 852, {851, 851}, 243, 526},     {4, 639, 639, {638, 638}, 188, 528},
    {6, 426, 426, {425, 425}, 132, 529},     {8, 319, 319, {318, 318}, 105, 530},
};

inline const FeedPassRow* FeedPassRowOf(int nPassType)
{
    for (const FeedPassRow& r : kFeedPassRows) {
        if (r.nPassType == nPassType)
            return &r;
    }
    return nullptr;
}
