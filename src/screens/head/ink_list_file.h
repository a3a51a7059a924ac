#pragma once
// The ink code list "InkABCcodes.txt": tokens taken in pairs, code then name. A token is the
// run of bytes up to the next delimiter (blank, tab, CR, LF, ',' or ';'), which is consumed
// with it; delimiters are not merged, so two in a row make an empty token. Read in text mode,
// CR LF gives the same tokens as LF. The end of the file (or a byte 0xFF) ends the reading,
// and the pair of a token it cuts short is dropped: a name at the very end of the file needs
// its line end. A token keeps at most 63 bytes, cut at a character boundary; the rest of it
// is skipped.

#include <cstdio>

constexpr int kInkListMax = 1024;
constexpr int kInkFieldSize = 64;

using InkField = char[kInkFieldSize];

// One token into the slot (zero-terminated): 0, or -1 when the input ended before its delimiter.
int ReadInkToken(FILE* fp, InkField& slot);
// Pairs into the tables until the input ends or nMax pairs were read; the number of pairs.
int ReadInkPairs(FILE* fp, InkField* pszCodes, InkField* pszNames, int nMax);

// The list that stands in for a missing file.
struct BuiltInInk {
    const char* pszCode;
    const char* pszName;
};
constexpr int kBuiltInInkCount = 10;
extern const BuiltInInk kBuiltInInks[kBuiltInInkCount];
