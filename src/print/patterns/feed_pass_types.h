#pragma once
// The pass types of the feed patterns: the nozzle that one feed step of the mode brings
// under nozzle 0, and what the feed adjustment and feed compensation patterns draw for it.

#include "platform/win_types.h"

struct FeedPassType {
    BYTE nPassType;    // passes of the feed mode
    WORD nModeCode;    // job header register Q
    int nFeedNozzle;   // 2,558 / passes, the last nozzle for one pass
    int nFirstTick;    // the six tick nozzles of the feed mark start here
    WORD nLabelColumn; // the feed adjustment title's byte column, less 12
    int nBandEnd[2];   // the last band nozzle, pass 1 and pass 2
};

// nullptr for a pass type without an entry (0, 5, 7, 9 and above).
const FeedPassType* FindFeedPassType(int nPassType);

// The feed adjustment pattern's feed modes: 22, 24 and 26 are the interleave variants of 2,
// 4 and 6 passes with their own mode codes.
struct FeedMode {
    int nFeedMode;
    BYTE nPassType;
    WORD nModeCode;
};
const FeedMode* FindFeedMode(int nFeedMode);
