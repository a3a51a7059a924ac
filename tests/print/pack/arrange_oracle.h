#pragma once
// The arrangement written out slot by slot from the explicit position and delay tables of
// the head, with a real line history: the oracle of the arranger tests. It shares nothing
// with the code under test but the HeadLine type.

#include "print/pack/head_line.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace arrange_oracle {

// The 300-dpi delays times num / den, rounded down; span is 198 scaled.
struct Scale {
    int num;
    int den;
    int Span() const { return 198 * num / den; }
    int Delay(int delay300) const { return delay300 * num / den; }
};

constexpr Scale kY300{1, 1};
constexpr Scale kY450{3, 2};
constexpr Scale kY600{2, 1};
constexpr Scale kY900{3, 1};

extern const std::array<int, 664> nozzlePosTbl;
extern const std::array<int, 16> rowDelayTbl_Y600;

struct Slot {
    int out;      // slot of the arranged line
    int source;   // pixel of the nozzle-order line
    int delay300; // lines at 300 dpi
};

// The 2,558 mapped slots, by the quarter rule over the two tables.
const std::vector<Slot>& MappedSlots();

inline int Pixel(const HeadLine& line, int p)
{
    return static_cast<int>((line.dwWord[p / 16] >> (2 * (p % 16))) & 3u);
}

inline void SetPixel(HeadLine& line, int p, int v)
{
    DWORD& w = line.dwWord[p / 16];
    w = (w & ~(3u << (2 * (p % 16)))) | (static_cast<DWORD>(v & 3) << (2 * (p % 16)));
}

// Slot o of out takes its source from history entry D(o) (direction 0) or span - D(o);
// history[h] is entry h.
void ArrangeLine(const Scale& scale, bool bDir1, HeadLine& out, const HeadLine* const* history);

// The history form of a whole walk: the lines of `walk` fed one per step into a history
// that starts zero, then span zero lines; output line t is built into out[t] in place.
void ArrangeWalk(const Scale& scale, bool bDir1, const std::vector<HeadLine>& walk, HeadLine* out);

std::vector<HeadLine> Reversed(const std::vector<HeadLine>& lines);
std::vector<HeadLine> RandomLines(std::size_t n, std::mt19937_64& rng);
bool SameLines(const HeadLine* a, const HeadLine* b, std::size_t n);

} // namespace arrange_oracle
