#pragma once
// The arrangers under test, each with the delay scale and line order it names.

#include "arrange_oracle.h"

#include "print/pack/nozzle_data_packer.h"

#include <array>

using BandDriverMember = DWORD (CNozzleDataPacker::*)(HeadLine*, HeadLine*, DWORD, bool) const;
using BandLineBuilderMember = void (CNozzleDataPacker::*)(BYTE, HeadLine*, const HeadLine*) const;

struct BandDriverCase {
    const char* name;
    BandDriverMember driver;
    BandLineBuilderMember builder;
    arrange_oracle::Scale scale;
    bool reversed;
};

inline const std::array<BandDriverCase, 8> kBandDriverCases = {{
    {"Y600", &CNozzleDataPacker::ArrangeBandY600, &CNozzleDataPacker::ArrangeBandLineY600, arrange_oracle::kY600,
     false},
    {"Y600Reversed", &CNozzleDataPacker::ArrangeBandY600Reversed, &CNozzleDataPacker::ArrangeBandLineY600Reversed,
     arrange_oracle::kY600, true},
    {"Y300", &CNozzleDataPacker::ArrangeBandY300, &CNozzleDataPacker::ArrangeBandLineY300, arrange_oracle::kY300,
     false},
    {"Y300Reversed", &CNozzleDataPacker::ArrangeBandY300Reversed, &CNozzleDataPacker::ArrangeBandLineY300Reversed,
     arrange_oracle::kY300, true},
    {"Y900", &CNozzleDataPacker::ArrangeBandY900, &CNozzleDataPacker::ArrangeBandLineY900, arrange_oracle::kY900,
     false},
    {"Y900Reversed", &CNozzleDataPacker::ArrangeBandY900Reversed, &CNozzleDataPacker::ArrangeBandLineY900Reversed,
     arrange_oracle::kY900, true},
    {"Y450", &CNozzleDataPacker::ArrangeBandY450, &CNozzleDataPacker::ArrangeBandLineY450, arrange_oracle::kY450,
     false},
    {"Y450Reversed", &CNozzleDataPacker::ArrangeBandY450Reversed, &CNozzleDataPacker::ArrangeBandLineY450Reversed,
     arrange_oracle::kY450, true},
}};

// The side a builder reads: before the current line for the plain builder in direction 0
// and the reversed one in direction 1, after it otherwise.
inline bool BuilderReadsBefore(bool reversed, bool bDir1)
{
    return reversed == bDir1;
}
