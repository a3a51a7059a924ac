/*
 * Looks up a head's label by its index, with one exception that depends on the ink.
 */
#include "screens/head/head_letters.h"

namespace {
constexpr int kVioletHead = 5;
constexpr int kDisperseInk = 1;
const char* const kHeadLetters[kColourHeads] = {"Y", "R", "O", "M", "K", "B", "Gy", "C"};
} // namespace

const char* HeadLetter(int nHead, int nKindOfInk)
{
    // Checked before the table is indexed: -1 or 8 gives an empty text.
    if (nHead < 0 || nHead >= kColourHeads)
        return "";
    if (nHead == kVioletHead && nKindOfInk == kDisperseInk)
        return "V";
    return kHeadLetters[nHead];
}
