// The entry of the numeric key pad: what each key does to the typed text.

#include "ui/input/keypad_entry_text.h"
#include "ui/input/keypad_multi_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// The longest entry the digit keys build, by number of decimals and with minus and point counted:
// 8 characters without decimals, 10 with one, 11 with two or three. m_nDecimals indexes the table
// unchecked and must stay within 0 to 3.
int CKeyPadMultiDlg::EntryLimit() const
{
    static constexpr int kLimits[] = {8, 10, 11, 11};
    return kLimits[m_nDecimals];
}

// A lone minus counts as nothing typed, so a point after it gives "-0." and not "-.".
bool CKeyPadMultiDlg::NothingTyped() const
{
    return m_nLen == 0 || (m_nLen == 1 && m_bNegative);
}

void CKeyPadMultiDlg::EmptyEntry()
{
    m_nLen = 0;
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    // The state is 0 without a point, 1 right after it and 1 + k once k decimals follow.
    m_nPointState = 0;
    m_bNegative = 0;
    m_bPreset = 0;
}

void CKeyPadMultiDlg::AppendChar(char ch)
{
    // The terminating zero always stays.
    if (m_nLen < static_cast<int>(sizeof m_szEntry) - 1)
        m_szEntry[m_nLen++] = ch;
}

long long CKeyPadMultiDlg::ParseEntry()
{
    const long long nScaled = ParseScaledEntry(m_szEntry, m_nDecimals);
    if (IsDecimalMode())
        m_dValue = ScaledToDouble(nScaled, m_nDecimals);
    else
        m_nValue = static_cast<int>(nScaled);
    return nScaled;
}

void CKeyPadMultiDlg::ResetIfPreset()
{
    if (m_bPreset)
        EmptyEntry();
}

void CKeyPadMultiDlg::AppendDigit(char chDigit)
{
    ResetIfPreset();
    // All decimals are in: with two of them 1.25 stands at state 3, and a further digit changes
    // nothing.
    if (IsDecimalMode() && m_nPointState == m_nDecimals + 1) {
        RefreshEntry();
        return;
    }
    // "-0" then a digit reads as that negative digit, not as "-05".
    if (m_nSignMode == -1 && std::strcmp(m_szEntry, "-0") == 0)
        m_szEntry[--m_nLen] = 0;
    if (m_nLen < EntryLimit()) {
        AppendChar(chDigit);
        if (IsDecimalMode() && m_nPointState >= 1)
            ++m_nPointState;
    }
    UpdateEntry();
}

void CKeyPadMultiDlg::AppendZero()
{
    ResetIfPreset();
    if (IsDecimalMode() && m_nPointState == m_nDecimals + 1) {
        RefreshEntry();
        return;
    }
    // No leading zero on an empty entry; after a lone minus it is taken.
    if (m_nLen < EntryLimit() && m_nLen > 0) {
        AppendChar('0');
        if (IsDecimalMode() && m_nPointState >= 1)
            ++m_nPointState;
    }
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedPoint()
{
    if (IsDecimalMode()) {
        ResetIfPreset();
        // A second point is ignored. EntryLimit is not asked here, so a point is taken after a
        // full row of digits too; only AppendChar's buffer bound applies.
        if (m_nPointState == 0) {
            m_nPointState = 1;
            if (NothingTyped())
                AppendChar('0');
            AppendChar('.');
        }
    }
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedMinus()
{
    if (m_nSignMode == -1) {
        // Minus starts a new negative entry instead of turning the sign of the typed one: after 12
        // the text is "-".
        EmptyEntry();
        AppendChar('-');
        m_bNegative = 1;
    }
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedClear()
{
    EmptyEntry();
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedDel()
{
    if (m_nLen > 0) {
        m_szEntry[--m_nLen] = 0;
        // The state steps back with the text: 1.25 goes from 3 to 2 to 1, and to 0 once the point
        // itself is gone.
        if (IsDecimalMode() && m_nPointState >= 1)
            --m_nPointState;
        if (m_nPointState == 0 && ParseScaledEntry(m_szEntry, m_nDecimals) == 0) {
            // A rest worth zero is emptied, so "0." does not leave a "0" behind. A lone minus
            // stays, and with decimals "-0" does too, so the sign typed first is not lost.
            const bool bKeep = std::strcmp(m_szEntry, "-") == 0 || (IsDecimalMode() && std::strcmp(m_szEntry, "-0") == 0);
            if (!bKeep)
                EmptyEntry();
        }
    }
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedMin()
{
    PresetLimit(false);
}

void CKeyPadMultiDlg::OnBnClickedMax()
{
    PresetLimit(true);
}

void CKeyPadMultiDlg::PresetLimit(bool bMax)
{
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    m_nPointState = 0;
    if (!IsDecimalMode()) {
        const int nLimit = bMax ? m_nMax : m_nMin;
        std::snprintf(m_szEntry, sizeof m_szEntry, "%d", nLimit);
        m_bNegative = nLimit < 0 ? 1 : 0;
    } else {
        const double dLimit = bMax ? m_dMax : m_dMin;
        // Works on a rounded integer so that no binary fraction reaches the text: 0.05 with two
        // decimals becomes 5, is padded to 005 and split into 0 and 05.
        const long long nScaled = std::llround(dLimit * static_cast<double>(DecimalScale(m_nDecimals)));
        const long long nMagnitude = nScaled < 0 ? -nScaled : nScaled;
        // At least d + 1 digits, the point before the last d of them: 0.05, not .05.
        std::string strDigits = std::to_string(nMagnitude);
        if (static_cast<int>(strDigits.size()) < m_nDecimals + 1)
            strDigits.insert(0, static_cast<std::size_t>(m_nDecimals + 1) - strDigits.size(), '0');
        const std::size_t nWhole = strDigits.size() - static_cast<std::size_t>(m_nDecimals);
        const std::string strText =
            (nScaled < 0 ? "-" : "") + strDigits.substr(0, nWhole) + "." + strDigits.substr(nWhole);
        strText.copy(m_szEntry, sizeof m_szEntry - 1);
        m_bNegative = nScaled < 0 ? 1 : 0;
        // Trailing zero decimals do not show: 1.50 shows 1.5, 2.00 shows 2.
        for (int k = m_nDecimals; k >= 1; --k)
            if (strDigits[nWhole + static_cast<std::size_t>(k) - 1] != '0') {
                // The buffer keeps every decimal and only the state tells how many count: 1.50
                // stops at k = 1 and gives state 2, while 2.00 finds no digit and stays at 0.
                m_nPointState = static_cast<signed char>(1 + k);
                break;
            }
    }
    // A length of zero beside a filled buffer marks a value that was not typed: Delete leaves it
    // whole, and the next digit empties it first through ResetIfPreset.
    m_nLen = 0;
    m_bPreset = 1;
    UpdateEntry();
}
