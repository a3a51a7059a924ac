#pragma once
// Fields of the head and ink screens' text files, read from a stream as the C library's
// "%d" and "%[...]" take them, without their overflows: a number that does not fit an int
// is out of range, and a field keeps at most the bytes its slot holds.

#include <cstddef>
#include <cstdio>
#include <string_view>

enum class DecimalResult {
    Number,
    End,        // nothing but white space before the end of the stream
    NotANumber, // no digit where the number should begin
    OutOfRange, // more than an int holds
};

// White space skipped, an optional sign and the digits; the byte after them stays unread.
DecimalResult ReadDecimal(FILE* fp, int& nValue);

// How a delimited field ended.
enum class FieldEnd {
    Delimiter, // at one of the delimiters
    CutShort,  // at the end of the stream (or the byte 0xFF) after some bytes
    Nothing,   // at the end of the stream (or 0xFF) before any byte
};

// The bytes up to the next of pszDelimiters (consumed, not kept) into a slot of nSlot bytes,
// zero-terminated. At most nSlot - 1 bytes are kept, cut back to a whole UTF-8 character;
// the rest of the field is skipped. The end of the stream, or with bEndAtFF a byte 0xFF
// (which stays unread), also ends the field.
FieldEnd ReadDelimitedField(FILE* fp, char* pSlot, std::size_t nSlot, std::string_view delimiters, bool bEndAtFF);
