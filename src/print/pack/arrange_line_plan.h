#pragma once
// The nozzle delay map expanded at compile time into the constants of the line kernels.
//
// A line is built in three steps:
//   1. select: the nozzle-order line M takes every source pixel from the line of its delay
//      class, one masked load per class and block of words; each finished block is also
//      stored reversed, into R (pixel i of R is pixel 2,655 - i of M);
//   2. interleave: Q[q] = M[q - 64] | R[q + 1264] << 2 | M[q + 1264] << 4 | R[q - 64] << 6,
//      the byte that data position k carries when q = offset(k) + 64;
//   3. gather: byte k of the output is Q[offset(k) + 64]; the positions whose offset is
//      below 49 keep their sections 0 and 3.

#include "print/pack/nozzle_delay_map.h"

#include <array>
#include <cstdint>

namespace arrange_plan {

// Source pixels lie in words 3 to 162 of a nozzle-order line.
constexpr int kFirstSourceWord = 3;
constexpr int kSourceWords = 160;
// Q is indexed by offset + 64; offsets run from -49 to 719.
constexpr int kQBias = 64;
constexpr int kQBytes = 896;
// Bytes 0 to 71 hold every slot without a map entry.
constexpr int kKeepBytes = 72;
constexpr std::uint8_t kKeepSections03 = 0xC3;

consteval std::array<int, kHeadLinePixels> MakeSourceClass()
{
    std::array<int, kHeadLinePixels> cls{};
    for (int& c : cls)
        c = -1;
    for (const NozzleDelayEntry& e : NozzleDelayMap)
        cls[e.wSourceSlot] = e.bClass;
    return cls;
}

constexpr std::array<int, kHeadLinePixels> kSourceClass = MakeSourceClass();

// One masked load of the select step: the words of block `block` of the line of class `cls`.
// The entries go group by group (G blocks whose accumulators stay in registers), and within a
// group class by class, so that each class's line is fetched once per group.
constexpr std::uint8_t kNoPhase = 0xFF;

struct SelectEntry {
    std::uint16_t block;
    std::uint8_t cls;
    std::uint16_t mask; // index into the plan's distinct masks
    std::uint8_t phase; // kNoPhase, or the phase whose fields the mask holds in every word
    bool first;         // starts the block's accumulator
    bool last;          // the block is complete
};

template <int W>
using BlockMask = std::array<std::uint32_t, W>;

template <int W>
consteval BlockMask<W> SelectMask(int block, int cls)
{
    BlockMask<W> m{};
    for (int lane = 0; lane < W; ++lane) {
        const int word = kFirstSourceWord + W * block + lane;
        for (int f = 0; f < 16; ++f)
            if (kSourceClass[16 * word + f] == cls)
                m[lane] |= 3u << (2 * f);
    }
    return m;
}

template <int W>
consteval bool IsZeroMask(const BlockMask<W>& m)
{
    for (std::uint32_t x : m)
        if (x != 0)
            return false;
    return true;
}

template <int W>
struct SelectCounts {
    int entries = 0;
    int masks = 0;
};

template <int W>
consteval SelectCounts<W> CountSelect()
{
    SelectCounts<W> n{};
    std::array<BlockMask<W>, kSourceWords / W * kDelayClasses> seen{};
    for (int b = 0; b < kSourceWords / W; ++b) {
        for (int c = 0; c < kDelayClasses; ++c) {
            const BlockMask<W> m = SelectMask<W>(b, c);
            if (IsZeroMask<W>(m))
                continue;
            ++n.entries;
            bool known = false;
            for (int i = 0; i < n.masks; ++i)
                known = known || seen[i] == m;
            if (!known)
                seen[n.masks++] = m;
        }
    }
    return n;
}

template <int W>
constexpr SelectCounts<W> kSelectCounts = CountSelect<W>();

template <int W, int G>
struct SelectPlan {
    static constexpr int kBlocks = kSourceWords / W;
    static constexpr int kEntries = kSelectCounts<W>.entries;
    static constexpr int kMasks = kSelectCounts<W>.masks;
    alignas(32) std::array<BlockMask<W>, kMasks> mask;
    std::array<SelectEntry, kEntries> entry;
};

template <int W, int G>
consteval SelectPlan<W, G> MakeSelectPlan()
{
    using Plan = SelectPlan<W, G>;
    static_assert(kSourceWords % W == 0);
    Plan plan{};
    int n = 0;
    int masks = 0;
    for (int g = 0; g * G < Plan::kBlocks; ++g) {
        for (int c = 0; c < kDelayClasses; ++c) {
            for (int b = G * g; b < G * g + G && b < Plan::kBlocks; ++b) {
                const BlockMask<W> m = SelectMask<W>(b, c);
                if (IsZeroMask<W>(m))
                    continue;
                int index = -1;
                for (int i = 0; i < masks; ++i)
                    if (plan.mask[i] == m)
                        index = i;
                if (index < 0) {
                    index = masks++;
                    plan.mask[index] = m;
                }
                std::uint8_t phase = kNoPhase;
                for (int f = 0; f < 16; ++f) {
                    bool whole = true;
                    for (std::uint32_t x : m)
                        whole = whole && x == 3u << (2 * f);
                    if (whole)
                        phase = static_cast<std::uint8_t>(f);
                }
                plan.entry[n++] = {static_cast<std::uint16_t>(b),
                                   static_cast<std::uint8_t>(c),
                                   static_cast<std::uint16_t>(index),
                                   phase,
                                   false,
                                   false};
            }
        }
    }
    for (int b = 0; b < Plan::kBlocks; ++b) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < n; ++i) {
            if (plan.entry[i].block != b)
                continue;
            if (first < 0)
                first = i;
            last = i;
        }
        if (first < 0)
            throw "every block holds source pixels";
        plan.entry[first].first = true;
        plan.entry[last].last = true;
    }
    return plan;
}

// The nozzle-order line M and its reverse R (pixel i of R is pixel 2,655 - i of M) are kept
// with word w at index w + 5: the select blocks, from word 3, fall on 32-byte boundaries,
// and every stream of the interleave is a plain load at index 1 or 84.
constexpr int kBufferBias = 5;
constexpr int kBufferWords = 176;
constexpr int kStreamLow = 1;   // pixel q - 64 at bit 2 q
constexpr int kStreamHigh = 84; // pixel q + 1264 at bit 2 q

consteval std::array<std::uint16_t, kHeadLineBytes> MakeGatherIndex()
{
    std::array<std::uint16_t, kHeadLineBytes> idx{};
    for (int k = 0; k < kHeadLineBytes; ++k)
        idx[k] = static_cast<std::uint16_t>(nozzleOrderTbl[k] + kQBias);
    return idx;
}

consteval std::array<std::uint8_t, kKeepBytes> MakeKeepMask()
{
    std::array<std::uint8_t, kKeepBytes> keep{};
    for (int k = 0; k < kMapPositions; ++k) {
        if (nozzleOrderTbl[k] >= kFirstNozzlePixel)
            continue;
        if (k >= kKeepBytes)
            throw "every unmapped slot lies in the first 72 bytes";
        keep[k] = kKeepSections03;
    }
    return keep;
}

constexpr std::array<std::uint16_t, kHeadLineBytes> kGatherIndex = MakeGatherIndex();
constexpr std::array<std::uint8_t, kKeepBytes> kKeepMask = MakeKeepMask();

// The gather with byte shuffles: each 16-byte chunk of the output reads a 32-byte window of
// Q through two shuffles; the few bytes whose source lies outside the window are set one by
// one afterwards.
constexpr int kGatherChunks = (kHeadLineBytes + 15) / 16;

struct ShuffleChunk {
    std::uint16_t base;
    std::array<std::uint8_t, 16> lo; // shuffle of Q[base .. base + 15], 0x80: none
    std::array<std::uint8_t, 16> hi; // shuffle of Q[base + 16 .. base + 31]
};

struct ShuffleFixup {
    std::uint16_t outByte;
    std::uint16_t qByte;
};

consteval int ChunkWindowBase(int chunk)
{
    // The window that covers the most of the chunk's sources.
    int best = 0;
    int bestCount = -1;
    for (int j = 16 * chunk; j < 16 * chunk + 16 && j < kHeadLineBytes; ++j) {
        for (int base = kGatherIndex[j] - 31; base <= kGatherIndex[j]; ++base) {
            if (base < 0 || base + 32 > kQBytes)
                continue;
            int count = 0;
            for (int i = 16 * chunk; i < 16 * chunk + 16 && i < kHeadLineBytes; ++i)
                count += (kGatherIndex[i] >= base && kGatherIndex[i] < base + 32) ? 1 : 0;
            if (count > bestCount) {
                bestCount = count;
                best = base;
            }
        }
    }
    return best;
}

consteval std::array<ShuffleChunk, kGatherChunks> MakeShuffleChunks()
{
    std::array<ShuffleChunk, kGatherChunks> chunks{};
    for (int p = 0; p < kGatherChunks; ++p) {
        ShuffleChunk& sp = chunks[p];
        sp.base = static_cast<std::uint16_t>(ChunkWindowBase(p));
        for (int i = 0; i < 16; ++i) {
            sp.lo[i] = 0x80;
            sp.hi[i] = 0x80;
            const int j = 16 * p + i;
            if (j >= kHeadLineBytes)
                continue;
            const int rel = kGatherIndex[j] - sp.base;
            if (rel >= 0 && rel < 16)
                sp.lo[i] = static_cast<std::uint8_t>(rel);
            else if (rel >= 16 && rel < 32)
                sp.hi[i] = static_cast<std::uint8_t>(rel - 16);
        }
    }
    return chunks;
}

constexpr std::array<ShuffleChunk, kGatherChunks> kShuffleChunks = MakeShuffleChunks();

consteval int CountShuffleFixups()
{
    int n = 0;
    for (int j = 0; j < kHeadLineBytes; ++j) {
        const int rel = kGatherIndex[j] - kShuffleChunks[j / 16].base;
        n += (rel < 0 || rel >= 32) ? 1 : 0;
    }
    return n;
}

constexpr int kShuffleFixupCount = CountShuffleFixups();

consteval std::array<ShuffleFixup, kShuffleFixupCount> MakeShuffleFixups()
{
    std::array<ShuffleFixup, kShuffleFixupCount> fix{};
    int n = 0;
    for (int j = 0; j < kHeadLineBytes; ++j) {
        const int rel = kGatherIndex[j] - kShuffleChunks[j / 16].base;
        if (rel < 0 || rel >= 32)
            fix[n++] = {static_cast<std::uint16_t>(j), kGatherIndex[j]};
    }
    return fix;
}

constexpr std::array<ShuffleFixup, kShuffleFixupCount> kShuffleFixups = MakeShuffleFixups();

} // namespace arrange_plan

namespace arrange_plan {

// Phase lines: byte q of Q kept at 64 (q % 16) + q / 16. Every byte q of one phase (q % 16)
// takes sections 0 and 2 from one delay class and sections 1 and 3 from another, so an
// arranged Q is 16 rows, each merged from two lines by one mask.
constexpr int kPhaseRowBytes = 64;
constexpr int kPhaseLineBytes = 16 * kPhaseRowBytes;
static_assert(kQBytes <= kPhaseLineBytes && kQBias % 16 == 0);

struct PhaseClasses {
    std::array<int, 16> even; // sections 0 and 2
    std::array<int, 16> odd;  // sections 1 and 3
};

consteval PhaseClasses MakePhaseClasses()
{
    PhaseClasses pc{};
    for (int h = 0; h < 16; ++h) {
        pc.even[h] = -1;
        pc.odd[h] = -1;
    }
    for (const NozzleDelayEntry& e : NozzleDelayMap) {
        const int h = (nozzleOrderTbl[e.wOutSlot / 4] + kQBias) & 15;
        int& cls = (e.wOutSlot % 2 == 0) ? pc.even[h] : pc.odd[h];
        if (cls >= 0 && cls != e.bClass)
            throw "one class per phase and section parity";
        cls = e.bClass;
    }
    for (int h = 0; h < 16; ++h)
        if (pc.even[h] < 0 || pc.odd[h] < 0)
            throw "every phase holds both parities";
    return pc;
}

constexpr PhaseClasses kPhaseClasses = MakePhaseClasses();

} // namespace arrange_plan
