/*
 * Reads words and integers one character at a time, skipping leading white space, so callers see a
 * stream of words without lines.
 */
#include "screens/settings/file_words.h"

#include <climits>

namespace {

bool IsSpace(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The next non-blank character, or EOF.
int SkipSpace(FILE* fp)
{
    int ch = std::fgetc(fp);
    while (ch != EOF && IsSpace(ch))
        ch = std::fgetc(fp);
    return ch;
}

} // namespace

bool ReadWord(FILE* fp, std::string& word)
{
    word.clear();
    int ch = SkipSpace(fp);
    if (ch == EOF)
        return false;
    while (ch != EOF && !IsSpace(ch)) {
        // Further characters are read but dropped, so the next read starts after the whole word.
        if (word.size() <= kMaxKeptWord)
            word += static_cast<char>(ch);
        ch = std::fgetc(fp);
    }
    return true;
}

bool ReadInteger(FILE* fp, int& nValue)
{
    int ch = SkipSpace(fp);
    bool bNegative = false;
    if (ch == '+' || ch == '-') {
        bNegative = ch == '-';
        ch = std::fgetc(fp);
    }
    // A sign already read is not put back: "-x" fails with x next.
    if (ch < '0' || ch > '9') {
        if (ch != EOF)
            std::ungetc(ch, fp);
        return false;
    }
    long long llValue = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    while (ch >= '0' && ch <= '9') {
        // Stopping at 2^31 prevents overflow while the remaining digits are still consumed:
        // 99999999999 stops growing at 9999999999 and ends as INT_MAX.
        if (llValue < kLimit)
            llValue = llValue * 10 + (ch - '0');
        ch = std::fgetc(fp);
    }
    if (ch != EOF)
        std::ungetc(ch, fp);
    if (bNegative)
        llValue = -llValue;
    nValue = llValue > INT_MAX ? INT_MAX : llValue < INT_MIN ? INT_MIN : static_cast<int>(llValue);
    return true;
}
