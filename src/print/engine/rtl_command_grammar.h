#pragma once
// The grammar of the numeric and row commands, over any source of bytes: a stream, or the
// window a band is read through. Source::Get() gives the next byte (0 to 255) or EOF, as
// fgetc does.

#include <cstdio>

namespace rtl {

// The number of a command is at most ten characters; the eleventh byte must be its letter.
constexpr int kNumberFieldBytes = 11;

// Leading blanks, an optional sign, then digits up to the first other byte; no digits read 0.
// -1 for a value that does not fit in 32 bits.
int ConvertNumber(const char* pText, int nLength);

namespace grammar {

template <class Source>
bool ReadCommandStart(Source& in, char chGroup, int& nBytes)
{
    const int expected[3] = {0x1B, '*', static_cast<unsigned char>(chGroup)};
    for (int e : expected) {
        const int c = in.Get();
        if (c == EOF)
            return false;
        ++nBytes;
        if (c != e)
            return false;
    }
    return true;
}

// Reads the number field after ESC * group. The letter that ended it (chFinal or chPrefix),
// or 0 when neither came within the field.
template <class Source>
char ReadNumberField(Source& in, char chFinal, char chPrefix, char* pText, int& nText, int& nBytes)
{
    nText = 0;
    for (int i = 0; i < kNumberFieldBytes; ++i) {
        const int c = in.Get();
        if (c == EOF)
            return 0;
        ++nBytes;
        if (chPrefix && c == static_cast<unsigned char>(chPrefix))
            return chPrefix;
        if (c == static_cast<unsigned char>(chFinal))
            return chFinal;
        pText[nText++] = static_cast<char>(c);
    }
    return 0;
}

template <class Source>
int ReadEscNumber(Source& in, char chGroup, char chFinal, int* pBytes)
{
    int nBytes = 0;
    int result = -1;
    char text[kNumberFieldBytes];
    int nText = 0;
    if (ReadCommandStart(in, chGroup, nBytes) && ReadNumberField(in, chFinal, 0, text, nText, nBytes) == chFinal)
        result = ConvertNumber(text, nText);
    if (pBytes)
        *pBytes = nBytes;
    return result;
}

template <class Source>
int ReadRowCommand(Source& in, char chGroup, char chPrefix, char chFinal, int* pBytes)
{
    int nBytes = 0;
    int result = -1;
    char text[kNumberFieldBytes];
    int nText = 0;
    if (ReadCommandStart(in, chGroup, nBytes)) {
        const char chEnd = ReadNumberField(in, chFinal, chPrefix, text, nText, nBytes);
        if (chEnd == chFinal) {
            result = ConvertNumber(text, nText);
        } else if (chEnd == chPrefix) {
            int nMore = 0;
            result = ReadEscNumber(in, chGroup, chFinal, &nMore);
            nBytes += nMore;
        }
    }
    if (pBytes)
        *pBytes = nBytes;
    return result;
}

// A stream as a source.
struct StreamBytes {
    FILE* fp;
    int Get() { return std::fgetc(fp); }
};

} // namespace grammar
} // namespace rtl
