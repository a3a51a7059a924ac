#include "screens/input/keypad_entry.h"

#include "screens/input/keypad_entry_text.h"

#include <cstring>

namespace {
const char* const kDecimalFormats[] = {"%d", "%.1f", "%.2f", "%.3f"};
} // namespace

void CKeyPadEntry::SetRules(KeyPadEntryRules rules)
{
    m_rules = rules;
    Clear();
}

bool CKeyPadEntry::DecimalsFull() const
{
    return m_rules.nDecimals > 0 && m_nPointState == m_rules.nDecimals + 1;
}

bool CKeyPadEntry::NothingTyped() const
{
    return m_nLen == 0 || (m_nLen == 1 && m_bNegative);
}

void CKeyPadEntry::Append(char ch)
{
    // The terminating zero always stays.
    if (m_nLen < static_cast<int>(sizeof m_szEntry) - 1)
        m_szEntry[m_nLen++] = ch;
}

void CKeyPadEntry::Typed()
{
    if (m_rules.nDecimals > 0 && m_nPointState >= 1)
        ++m_nPointState;
}

void CKeyPadEntry::Clear()
{
    m_nLen = 0;
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    m_nPointState = 0;
    m_bNegative = 0;
    m_bPreset = 0;
}

bool CKeyPadEntry::Digit(char chDigit)
{
    if (m_bPreset)
        Clear();
    if (DecimalsFull())
        return false;
    // "-0" then a digit reads as that negative digit, not as "-05".
    if (m_rules.bMinus && std::strcmp(m_szEntry, "-0") == 0)
        m_szEntry[--m_nLen] = 0;
    if (m_nLen < m_rules.nLimit) {
        Append(chDigit);
        Typed();
    }
    return true;
}

bool CKeyPadEntry::Zero()
{
    if (m_bPreset)
        Clear();
    if (DecimalsFull())
        return false;
    // No leading zero on an empty entry; after a lone minus it is taken.
    if (m_nLen < m_rules.nLimit && m_nLen > 0) {
        Append('0');
        Typed();
    }
    return true;
}

void CKeyPadEntry::Point()
{
    if (m_rules.nDecimals == 0)
        return;
    if (m_bPreset)
        Clear();
    // No length test: a point is taken after the last digit the limit allows.
    if (m_nPointState == 0) {
        m_nPointState = 1;
        if (NothingTyped())
            Append('0');
        Append('.');
    }
}

void CKeyPadEntry::Minus()
{
    if (!m_rules.bMinus)
        return;
    Clear();
    Append('-');
    m_bNegative = 1;
}

void CKeyPadEntry::Delete()
{
    if (m_nLen == 0)
        return;
    m_szEntry[--m_nLen] = 0;
    if (m_rules.nDecimals > 0 && m_nPointState >= 1)
        --m_nPointState;
    // "0." loses its point and becomes the empty entry, not "0"; a lone minus stays.
    if (m_nPointState == 0 && Scaled() == 0) {
        const bool bKeep
            = std::strcmp(m_szEntry, "-") == 0 || (m_rules.nDecimals > 0 && std::strcmp(m_szEntry, "-0") == 0);
        if (!bKeep)
            Clear();
    }
}

void CKeyPadEntry::Preset(const char* pszText, int nPointState, bool bNegative)
{
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    std::strncpy(m_szEntry, pszText, sizeof m_szEntry - 1);
    m_nLen = 0;
    m_nPointState = static_cast<signed char>(nPointState);
    m_bNegative = bNegative ? 1 : 0;
    m_bPreset = 1;
}

long long CKeyPadEntry::Scaled() const
{
    return ParseScaledEntry(m_szEntry, m_rules.nDecimals);
}

CString CKeyPadEntry::Text() const
{
    if (m_rules.bMinus && m_nLen == 1 && m_bNegative)
        return "-";
    const long long nScaled = Scaled();
    CString strText;
    if (m_rules.nDecimals == 0) {
        strText.Format("%d", static_cast<int>(nScaled));
    } else if (m_nPointState <= 1) {
        // Whole digits only: the typed characters never show, the value does.
        strText.Format("%lld", nScaled / DecimalScale(m_rules.nDecimals));
        if (m_nPointState == 1)
            strText += '.';
    } else {
        strText.Format(kDecimalFormats[m_nPointState - 1], ScaledToDouble(nScaled, m_rules.nDecimals));
    }
    if (m_bNegative && nScaled == 0)
        strText = "-" + strText;
    return strText;
}
