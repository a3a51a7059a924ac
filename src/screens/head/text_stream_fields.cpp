/*
 * Takes numbers and delimited text from a stream byte by byte. Both readers consume an oversized
 * item to its end, so the next read starts behind it and not in its middle. ReadDecimal changes
 * its output only when it returns Number; ReadDelimitedField uses WholeCharacters when a field had
 * to be cut to its slot.
 */
#include "screens/head/text_stream_fields.h"

#include <cctype>
#include <climits>

namespace {

constexpr int kEndByte = 0xFF;

// The length of text without a character cut off at its end.
std::size_t WholeCharacters(const char* p, std::size_t n)
{
    if (n == 0)
        return 0;
    // Steps back over continuation bytes to the last lead byte and checks that its sequence fits.
    // For the bytes 61 E2 82, n is 3, lead is 1 and need is 3; 1 + 3 exceeds 3, so only the first
    // byte is kept.
    std::size_t lead = n - 1;
    while (lead > 0 && (static_cast<unsigned char>(p[lead]) & 0xC0) == 0x80)
        --lead;
    const auto b = static_cast<unsigned char>(p[lead]);
    const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return lead + need > n ? lead : n;
}

} // namespace

DecimalResult ReadDecimal(FILE* fp, int& nValue)
{
    int ch = std::fgetc(fp);
    while (ch != EOF && std::isspace(ch))
        ch = std::fgetc(fp);
    if (ch == EOF)
        return DecimalResult::End;
    bool bNegative = false;
    if (ch == '+' || ch == '-') {
        bNegative = ch == '-';
        ch = std::fgetc(fp);
    }
    bool bDigits = false;
    bool bTooLong = false;
    long long nRead = 0;
    while (ch != EOF && std::isdigit(ch)) {
        bDigits = true;
        if (!bTooLong) {
            nRead = nRead * 10 + (ch - '0');
            // INT_MAX + 1 still passes, because it is valid behind a minus sign; the range test
            // below settles it. Once the flag is set, digits are only consumed, so nRead cannot
            // overflow.
            bTooLong = nRead > static_cast<long long>(INT_MAX) + 1;
        }
        ch = std::fgetc(fp);
    }
    if (ch != EOF)
        std::ungetc(ch, fp);
    if (!bDigits)
        return DecimalResult::NotANumber;
    if (bNegative)
        nRead = -nRead;
    if (bTooLong || nRead > INT_MAX || nRead < INT_MIN)
        return DecimalResult::OutOfRange;
    nValue = static_cast<int>(nRead);
    return DecimalResult::Number;
}

FieldEnd ReadDelimitedField(FILE* fp, char* pSlot, std::size_t nSlot, std::string_view delimiters, bool bEndAtFF)
{
    std::size_t n = 0;
    bool bAny = false;
    bool bCut = false;
    int ch = std::fgetc(fp);
    while (ch != EOF && !(bEndAtFF && ch == kEndByte)
           && delimiters.find(static_cast<char>(ch)) == std::string_view::npos) {
        bAny = true;
        // One byte is reserved for the terminator: a slot of 4 keeps three bytes.
        if (n + 1 < nSlot)
            pSlot[n++] = static_cast<char>(ch);
        else
            bCut = true;
        ch = std::fgetc(fp);
    }
    if (bEndAtFF && ch == kEndByte)
        std::ungetc(ch, fp);
    const bool bEnded = ch == EOF || (bEndAtFF && ch == kEndByte);
    if (nSlot > 0)
        pSlot[bCut ? WholeCharacters(pSlot, n) : n] = '\0';
    // bAny decides and not n, which stays 0 in a one-byte slot even when bytes were read.
    return !bEnded ? FieldEnd::Delimiter : bAny ? FieldEnd::CutShort : FieldEnd::Nothing;
}
