#include "screens/head/ink_list_file.h"

#include "screens/head/text_stream_fields.h"

namespace {
constexpr char kTokenDelimiters[] = " \t\r\n,;";
} // namespace

const BuiltInInk kBuiltInInks[kBuiltInInkCount] = {
    {"7TWA3", "Q5-C"},  {"7TWB5", "Q5-M"}, {"7TWC7", "Q5-Y"}, {"7TWD9", "Q5-K"}, {"7TWEC", "Q5-Lc"},
    {"7TWFE", "Q5-Lm"}, {"7VHJJ", "Q6-W"}, {"P3QXT", "T-RN"}, {"XXXXX", "HV-E"}, {"YYYYY", "HV-D"},
};

int ReadInkToken(FILE* fp, InkField& slot)
{
    // A token is closed by its delimiter: one that the end of the file or 0xFF cuts short fails.
    return ReadDelimitedField(fp, slot, sizeof slot, kTokenDelimiters, true) == FieldEnd::Delimiter ? 0 : -1;
}

int ReadInkPairs(FILE* fp, InkField* pszCodes, InkField* pszNames, int nMax)
{
    int nCount = 0;
    while (nCount < nMax && ReadInkToken(fp, pszCodes[nCount]) == 0 && ReadInkToken(fp, pszNames[nCount]) == 0)
        ++nCount;
    // A code without its name is no entry.
    if (nCount < nMax) {
        pszCodes[nCount][0] = '\0';
        pszNames[nCount][0] = '\0';
    }
    return nCount;
}
