#pragma once
// The nozzle delay map of a head: for every slot of an arranged head line, the nozzle pixel
// it carries and how many lines that nozzle lags behind at a 300-dpi feed. Every arranger
// (band and pattern, every delay scale) works from this one table.

#include "print/pack/head_line.h"

#include <array>
#include <cstdint>

// Slot o of an arranged line is bits 2 (o % 4) of byte o / 4: byte k is data position k,
// its four two-bit fields the four sections.
constexpr int kMapPositions = 664;
constexpr int kMappedSlots = 2558;
constexpr int kUnmappedSlots = kHeadLinePixels - kMappedSlots;
constexpr int kLastNozzlePixel = kFirstNozzlePixel + kNozzleRows - 1;
// The longest delay at 300 dpi; a reverse pass takes this minus the delay.
constexpr int kDelaySpanY300 = 198;

// Offsets in the middle of the line run in cycles of 29 positions for every 32 offsets.
constexpr std::array<int, 29> orderCycleTbl = {
    4, 2, 6, 1, 5, 3, 7, 10, 14, 9, 13, 11, 15, 12, 20, 18, 22, 17, 21, 19, 23, 28, 26, 30, 25, 29, 27, 31, 24,
};

struct OrderEdge {
    int nPosition;
    int nOffset;
};

// The positions near both ends of the line, whose offset the cycle does not give.
constexpr std::array<OrderEdge, 99> orderEdgeTbl = {{
    {0, -33},   {1, -49},   {2, -41},   {3, -37},   {4, 44},    {5, 80},    {8, 52},    {9, 304},   {10, 272},
    {11, 240},  {14, 208},  {15, 56},   {16, -19},  {17, 72},   {18, 64},   {22, 176},  {23, 14},   {24, -7},
    {25, 22},   {29, 50},   {30, 144},  {31, 112},  {32, 1},    {33, 256},  {37, 26},   {38, 60},   {43, 42},
    {44, 34},   {45, 224},  {46, 17},   {47, 192},  {51, 264},  {52, 232},  {58, 200},  {59, 38},   {60, 68},
    {61, 160},  {66, 46},   {67, 168},  {72, 76},   {73, 54},   {74, 128},  {75, 66},   {80, 136},  {87, 74},
    {88, 84},   {89, 96},   {95, 104},  {101, 296}, {102, 288}, {537, 320}, {551, 328}, {552, 512}, {565, 520},
    {566, 480}, {567, 448}, {573, 488}, {580, 456}, {581, 416}, {582, 424}, {588, 568}, {594, 580}, {595, 564},
    {596, 588}, {597, 594}, {602, 604}, {603, 610}, {609, 544}, {610, 552}, {611, 384}, {612, 392}, {617, 618},
    {618, 352}, {623, 634}, {624, 630}, {625, 360}, {626, 528}, {627, 496}, {631, 646}, {632, 464}, {633, 576},
    {638, 432}, {639, 654}, {640, 657}, {641, 400}, {642, 612}, {646, 600}, {647, 596}, {648, 560}, {652, 620},
    {653, 626}, {654, 368}, {655, 584}, {656, 336}, {657, 592}, {660, 699}, {661, 719}, {662, 711}, {663, 703},
}};

// Delay in 300-dpi lines of sections 0 and 2, by the phase (offset mod 16) of the position;
// sections 1 and 3 take 198 minus it.
constexpr std::array<int, 16> rowDelayTbl = {
    145, 74, 110, 39, 116, 45, 80, 9, 136, 65, 101, 30, 107, 36, 71, 0,
};

consteval std::array<int, kMapPositions> MakeNozzleOrderTbl()
{
    std::array<int, kMapPositions> tbl{};
    for (int k = 0; k < kMapPositions; ++k)
        tbl[k] = 32 * ((k + 28) / 29) - 64 + orderCycleTbl[(k + 28) % 29];
    for (const OrderEdge& e : orderEdgeTbl)
        tbl[e.nPosition] = e.nOffset;
    return tbl;
}

// The section offset of every data position, -49 to 719.
constexpr std::array<int, kMapPositions> nozzleOrderTbl = MakeNozzleOrderTbl();

constexpr int OffsetPhase(int nOffset)
{
    return nOffset & 15; // two's complement: the residue in 0..15 also for negative offsets
}

// The 32 delay classes: class f (0 to 15) is the pixels of source phase f that sections 0
// and 2 take, class 16 + f those of phase f that sections 1 and 3 take. Each class is read
// from one line.
constexpr int kDelayClasses = 32;

consteval std::array<int, kDelayClasses> MakeClassDelayY300()
{
    std::array<int, kDelayClasses> d{};
    for (int f = 0; f < 16; ++f) {
        d[f] = rowDelayTbl[f];
        d[16 + f] = kDelaySpanY300 - rowDelayTbl[15 - f];
    }
    return d;
}

constexpr std::array<int, kDelayClasses> classDelayY300 = MakeClassDelayY300();

struct NozzleDelayEntry {
    std::uint16_t wOutSlot;    // slot of the arranged line
    std::uint16_t wSourceSlot; // pixel of the nozzle-order line, 49 to 2,606
    std::uint8_t bDelay;       // lines at a 300-dpi feed, 0 to 198
    std::uint8_t bClass;       // delay class, 0 to 31
};

consteval std::array<NozzleDelayEntry, kMappedSlots> MakeNozzleDelayMap()
{
    std::array<NozzleDelayEntry, kMappedSlots> map{};
    int n = 0;
    for (int k = 0; k < kMapPositions; ++k) {
        const int u = nozzleOrderTbl[k];
        const int h = OffsetPhase(u);
        const int source[4] = {u, 1327 - u, 1328 + u, 2655 - u};
        for (int s = 0; s < 4; ++s) {
            const int p = source[s];
            if (p < kFirstNozzlePixel || p > kLastNozzlePixel)
                continue;
            const int cls = (s & 1) ? 16 + (p & 15) : (p & 15);
            const int delay = (s & 1) ? kDelaySpanY300 - rowDelayTbl[h] : rowDelayTbl[h];
            if (delay != classDelayY300[cls])
                throw "a section's delay must be its class delay";
            map[n++] = {static_cast<std::uint16_t>(4 * k + s), static_cast<std::uint16_t>(p),
                        static_cast<std::uint8_t>(delay), static_cast<std::uint8_t>(cls)};
        }
    }
    if (n != kMappedSlots)
        throw "the map covers 2,558 slots";
    return map;
}

// Sorted by output slot.
constexpr std::array<NozzleDelayEntry, kMappedSlots> NozzleDelayMap = MakeNozzleDelayMap();
