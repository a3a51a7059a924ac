#pragma once
// The word reader of the console's settings text files: words separated by any white space,
// as formatted input ("%s", "%d") takes them, so line breaks carry no meaning.

#include <cstdio>
#include <string>

// A word longer than this cannot be any key, so the rest of it need not be kept.
constexpr std::size_t kMaxKeptWord = 255;

// The next word as "%s" reads it, cut after kMaxKeptWord + 1 bytes; false at the end of the
// file.
bool ReadWord(FILE* fp, std::string& word);
// A decimal integer as "%d" reads it: optional sign, then digits up to the first other
// character, which is left for the next read; false when no digit comes. A number beyond the
// int range saturates.
bool ReadInteger(FILE* fp, int& nValue);
