/*
 * Computes the expected arrangement slowly and directly, one two-bit slot at a time. The position
 * and row delay tables are expanded once into a list of mapped slots, each with its source pixel
 * and delay. ArrangeWalk feeds input lines into a ring of past lines and, at each step, has
 * ArrangeLine gather one output line from that history. ArrangeLine writes mapped slots only, so a
 * caller that wants the unmapped ones zero must pass zeroed output lines. The remaining helpers
 * make, reverse and compare whole lines for the tests.
 */
#include "arrange_oracle.h"

#include <cstring>

namespace arrange_oracle {

// The position of every group of four slots, group 0 first.
const std::array<int, 664> nozzlePosTbl = {
    -33, -49, -41, -37, 44,  80,  -29, -25, 52,  304, 272, 240, -21, -17, 208, 56,  -19, 72,  64,  -11, -13, -9,  176,
    14,  -7,  22,  -3,  -5,  -1,  50,  144, 112, 1,   256, 5,   3,   7,   26,  60,  9,   13,  11,  15,  42,  34,  224,
    17,  192, 21,  19,  23,  264, 232, 30,  25,  29,  27,  31,  200, 38,  68,  160, 33,  37,  35,  39,  46,  168, 41,
    45,  43,  47,  76,  54,  128, 66,  49,  53,  51,  55,  136, 58,  62,  57,  61,  59,  63,  74,  84,  96,  70,  65,
    69,  67,  71,  104, 78,  73,  77,  75,  79,  296, 288, 82,  86,  81,  85,  83,  87,  92,  90,  94,  89,  93,  91,
    95,  88,  100, 98,  102, 97,  101, 99,  103, 106, 110, 105, 109, 107, 111, 108, 116, 114, 118, 113, 117, 115, 119,
    124, 122, 126, 121, 125, 123, 127, 120, 132, 130, 134, 129, 133, 131, 135, 138, 142, 137, 141, 139, 143, 140, 148,
    146, 150, 145, 149, 147, 151, 156, 154, 158, 153, 157, 155, 159, 152, 164, 162, 166, 161, 165, 163, 167, 170, 174,
    169, 173, 171, 175, 172, 180, 178, 182, 177, 181, 179, 183, 188, 186, 190, 185, 189, 187, 191, 184, 196, 194, 198,
    193, 197, 195, 199, 202, 206, 201, 205, 203, 207, 204, 212, 210, 214, 209, 213, 211, 215, 220, 218, 222, 217, 221,
    219, 223, 216, 228, 226, 230, 225, 229, 227, 231, 234, 238, 233, 237, 235, 239, 236, 244, 242, 246, 241, 245, 243,
    247, 252, 250, 254, 249, 253, 251, 255, 248, 260, 258, 262, 257, 261, 259, 263, 266, 270, 265, 269, 267, 271, 268,
    276, 274, 278, 273, 277, 275, 279, 284, 282, 286, 281, 285, 283, 287, 280, 292, 290, 294, 289, 293, 291, 295, 298,
    302, 297, 301, 299, 303, 300, 308, 306, 310, 305, 309, 307, 311, 316, 314, 318, 313, 317, 315, 319, 312, 324, 322,
    326, 321, 325, 323, 327, 330, 334, 329, 333, 331, 335, 332, 340, 338, 342, 337, 341, 339, 343, 348, 346, 350, 345,
    349, 347, 351, 344, 356, 354, 358, 353, 357, 355, 359, 362, 366, 361, 365, 363, 367, 364, 372, 370, 374, 369, 373,
    371, 375, 380, 378, 382, 377, 381, 379, 383, 376, 388, 386, 390, 385, 389, 387, 391, 394, 398, 393, 397, 395, 399,
    396, 404, 402, 406, 401, 405, 403, 407, 412, 410, 414, 409, 413, 411, 415, 408, 420, 418, 422, 417, 421, 419, 423,
    426, 430, 425, 429, 427, 431, 428, 436, 434, 438, 433, 437, 435, 439, 444, 442, 446, 441, 445, 443, 447, 440, 452,
    450, 454, 449, 453, 451, 455, 458, 462, 457, 461, 459, 463, 460, 468, 466, 470, 465, 469, 467, 471, 476, 474, 478,
    473, 477, 475, 479, 472, 484, 482, 486, 481, 485, 483, 487, 490, 494, 489, 493, 491, 495, 492, 500, 498, 502, 497,
    501, 499, 503, 508, 506, 510, 505, 509, 507, 511, 504, 516, 514, 518, 513, 517, 515, 519, 522, 526, 521, 525, 523,
    527, 524, 532, 530, 534, 529, 533, 531, 535, 540, 538, 542, 537, 541, 539, 543, 536, 548, 546, 550, 545, 549, 547,
    551, 554, 558, 553, 557, 555, 559, 556, 320, 562, 566, 561, 565, 563, 567, 572, 570, 574, 569, 573, 571, 575, 328,
    512, 578, 582, 577, 581, 579, 583, 586, 590, 585, 589, 587, 591, 520, 480, 448, 598, 593, 597, 595, 599, 488, 602,
    606, 601, 605, 603, 607, 456, 416, 424, 614, 609, 613, 611, 615, 568, 622, 617, 621, 619, 623, 580, 564, 588, 594,
    625, 629, 627, 631, 604, 610, 638, 633, 637, 635, 639, 544, 552, 384, 392, 641, 645, 643, 647, 618, 352, 649, 653,
    651, 655, 634, 630, 360, 528, 496, 661, 659, 663, 646, 464, 576, 665, 669, 667, 671, 432, 654, 657, 400, 612, 677,
    675, 679, 600, 596, 560, 685, 683, 687, 620, 626, 368, 584, 336, 592, 691, 695, 699, 719, 711, 703,
};

// Indexed by the position modulo 16, in lines at 600 dpi. Every value is even, as is its
// complement to 396, so halving them for 300 dpi loses nothing.
const std::array<int, 16> rowDelayTbl_Y600 = {
    290, 148, 220, 78, 232, 90, 160, 18, 272, 130, 202, 60, 214, 72, 142, 0,
};

// The list is built on the first call and then shared, so the reference stays valid for later
// callers. Groups and quarters are visited in ascending order, which leaves the entries sorted by
// output slot.
const std::vector<Slot>& MappedSlots()
{
    static const std::vector<Slot> slots = [] {
        std::vector<Slot> v;
        for (int g = 0; g < 664; ++g) {
            const int x = nozzlePosTbl[g];
            // The remainder of a negative number is negative in C++, so 16 is added before the
            // second modulo. Position -33 gives -1, then 15, and so delay 0.
            const int d = rowDelayTbl_Y600[((x % 16) + 16) % 16];
            // Quarters 0 and 2 take the position and delay as they are, 1 and 3 run backwards with
            // the complement delay. For x = 80 the pairs are (80, 290), (1247, 106), (1408, 290)
            // and (2575, 106).
            const int quarter[4][2] = {{x, d}, {1327 - x, 396 - d}, {1328 + x, d}, {2655 - x, 396 - d}};
            // Positions near the ends reach past the nozzles. Such a quarter gets no entry, so its
            // output slot stays unmapped.
            for (int j = 0; j < 4; ++j)
                if (quarter[j][0] >= 49 && quarter[j][0] <= 2606)
                    v.push_back({4 * g + j, quarter[j][0], quarter[j][1] / 2});
        }
        return v;
    }();
    return slots;
}

// Left out of the sanitizers' checks: it is the oracle, and the arrangers are what is checked.
__attribute__((no_sanitize("address", "undefined"))) void ArrangeLine(const Scale& scale, bool bDir1, HeadLine& out,
                                                                      const HeadLine* const* history)
{
    const int span = scale.Span();
    const Slot* slots = MappedSlots().data();
    const std::size_t count = MappedSlots().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& s = slots[i];
        // Multiplying before dividing keeps the rounding right: 145 * 3 / 2 is 217, while dividing
        // first would give 216.
        const int d = s.delay300 * scale.num / scale.den;
        // The index runs from 0 to span inclusive, so the history needs span + 1 valid entries.
        // Direction 1 reads it from the other end.
        const DWORD src = history[bDir1 ? span - d : d]->dwWord[s.source / 16];
        const DWORD v = (src >> (2 * (s.source % 16))) & 3u;
        DWORD& w = out.dwWord[s.out / 16];
        // Only the two bits of this slot are replaced; the other slots in the word keep their
        // values.
        w = (w & ~(3u << (2 * (s.out % 16)))) | (v << (2 * (s.out % 16)));
    }
}

// Writes walk.size() + span lines to out, which must have room for them. An empty walk still
// yields span lines.
__attribute__((no_sanitize("address", "undefined"))) void ArrangeWalk(const Scale& scale, bool bDir1,
                                                                      const std::vector<HeadLine>& walk, HeadLine* out)
{
    // One entry more than the span, because delays 0 and span both occur: 397 entries at 600 dpi.
    const int entries = scale.Span() + 1;
    std::vector<HeadLine> ringLines(entries, HeadLine{});
    std::vector<const HeadLine*> historyLines(entries);
    HeadLine* ring = ringLines.data();
    const HeadLine** history = historyLines.data();
    const HeadLine* input = walk.data();
    const std::size_t n = walk.size();
    int newest = 0;
    for (std::size_t t = 0; t < n + scale.Span(); ++t) {
        // The newest line goes in front, the oldest drops out.
        newest = (newest + 1) % entries;
        // Past the input, zero lines are fed in until the last real line has reached the longest
        // delay.
        if (t < n)
            std::memcpy(&ring[newest], &input[t], sizeof(HeadLine));
        else
            std::memset(&ring[newest], 0, sizeof(HeadLine));
        // Entry 0 is the newest line and entry h the one fed h steps earlier. Adding entries keeps
        // the index from going negative: with newest 2, h 5 and 199 entries it is 196.
        for (int h = 0; h < entries; ++h)
            history[h] = &ring[(newest - h + entries) % entries];
        ArrangeLine(scale, bDir1, out[t], history);
    }
}

std::vector<HeadLine> Reversed(const std::vector<HeadLine>& lines)
{
    return std::vector<HeadLine>(lines.rbegin(), lines.rend());
}

std::vector<HeadLine> RandomLines(std::size_t n, std::mt19937_64& rng)
{
    std::vector<HeadLine> v(n);
    // One draw per word, of which the low 32 bits are kept. Pixels outside the nozzles get random
    // values too.
    for (HeadLine& line : v)
        for (DWORD& w : line.dwWord)
            w = static_cast<DWORD>(rng());
    return v;
}

bool SameLines(const HeadLine* a, const HeadLine* b, std::size_t n)
{
    // An empty vector may hand over a null pointer, which memcmp must not receive even for zero
    // bytes. The comparison covers whole lines, unmapped slots included.
    return n == 0 || std::memcmp(a, b, n * sizeof(HeadLine)) == 0;
}

} // namespace arrange_oracle
