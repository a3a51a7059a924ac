#include "screens/input/keypad_entry_text.h"

namespace {

constexpr long long kScales[] = {1, 10, 100, 1000};
// Far beyond any entry a pad takes; keeps a malformed text from overflowing.
constexpr long long kMaxMagnitude = 1'000'000'000'000'000LL;

} // namespace

long long DecimalScale(int nDecimals)
{
    return nDecimals >= 0 && nDecimals <= 3 ? kScales[nDecimals] : 1;
}

long long ParseScaledEntry(const char* pszEntry, int nDecimals)
{
    const char* p = pszEntry ? pszEntry : "";
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    long long nValue = 0;
    int nFraction = -1; // decimals read after the point; -1 before it
    for (; *p; ++p) {
        if (*p == '.') {
            if (nFraction >= 0)
                break;
            nFraction = 0;
            continue;
        }
        if (*p < '0' || *p > '9')
            break;
        if (nFraction >= 0 && nFraction >= nDecimals)
            continue;
        if (nValue < kMaxMagnitude)
            nValue = nValue * 10 + (*p - '0');
        if (nFraction >= 0)
            ++nFraction;
    }
    for (int i = nFraction < 0 ? 0 : nFraction; i < nDecimals; ++i)
        nValue *= 10;
    return bNegative ? -nValue : nValue;
}

double ScaledToDouble(long long nScaled, int nDecimals)
{
    // One correctly rounded division: the same double as reading the decimal text.
    return static_cast<double>(nScaled) / static_cast<double>(DecimalScale(nDecimals));
}
