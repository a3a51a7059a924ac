// The entry of the numeric key pad: the keys go to the entry model, MIN and MAX preset it.

#include "screens/input/keypad_entry_text.h"
#include "screens/input/keypad_multi_dlg.h"

#include <cmath>
#include <cstdio>
#include <string>

int CKeyPadMultiDlg::EntryLimit() const
{
    // Indexed by the number of decimals, 0 to 3, with no check. In integer mode eight characters
    // give at most 99,999,999, which fits an int.
    static constexpr int kLimits[] = {8, 10, 11, 11};
    return kLimits[m_nDecimals];
}

void CKeyPadMultiDlg::EmptyEntry()
{
    m_entry.SetRules({.nDecimals = m_nDecimals, .nLimit = EntryLimit(), .bMinus = m_nSignMode == -1});
}

// Only the member of the current mode is written. With 2 decimals "1.15" gives 115 and m_dValue
// 1.15.
long long CKeyPadMultiDlg::ParseEntry()
{
    const long long nScaled = m_entry.Scaled();
    if (IsDecimalMode())
        m_dValue = ScaledToDouble(nScaled, m_nDecimals);
    else
        m_nValue = static_cast<int>(nScaled);
    return nScaled;
}

void CKeyPadMultiDlg::AppendDigit(char chDigit)
{
    // A refused digit leaves value and mark as they are; only the field is refreshed and focused.
    if (m_entry.Digit(chDigit))
        UpdateEntry();
    else
        RefreshEntry();
}

void CKeyPadMultiDlg::AppendZero()
{
    if (m_entry.Zero())
        UpdateEntry();
    else
        RefreshEntry();
}

void CKeyPadMultiDlg::OnBnClickedPoint()
{
    m_entry.Point();
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedMinus()
{
    m_entry.Minus();
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedClear()
{
    m_entry.Clear();
    UpdateEntry();
}

void CKeyPadMultiDlg::OnBnClickedDel()
{
    m_entry.Delete();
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
    if (!IsDecimalMode()) {
        const int nLimit = bMax ? m_nMax : m_nMin;
        m_entry.Preset(std::to_string(nLimit).c_str(), 0, nLimit < 0);
        UpdateEntry();
        return;
    }
    const double dLimit = bMax ? m_dMax : m_dMin;
    // Rounding removes the binary error of the product: 1.15 * 100 comes out just below 115, and
    // cutting it off would give 114.
    const long long nScaled = std::llround(dLimit * static_cast<double>(DecimalScale(m_nDecimals)));
    const long long nMagnitude = nScaled < 0 ? -nScaled : nScaled;
    // At least d + 1 digits, the point before the last d of them: 0.05, not .05.
    std::string strDigits = std::to_string(nMagnitude);
    // For 0.05 with 2 decimals the magnitude is "5", padded to "005"; nWhole is then 1 and the
    // text "0.05".
    if (static_cast<int>(strDigits.size()) < m_nDecimals + 1)
        strDigits.insert(0, static_cast<std::size_t>(m_nDecimals + 1) - strDigits.size(), '0');
    const std::size_t nWhole = strDigits.size() - static_cast<std::size_t>(m_nDecimals);
    const std::string strText = (nScaled < 0 ? "-" : "") + strDigits.substr(0, nWhole) + "." + strDigits.substr(nWhole);
    // Trailing zero decimals do not show: 1.50 shows 1.5, 2.00 shows 2.
    int nPointState = 0;
    // Looks for the last decimal that is not zero and passes 1 plus its place: 1.50 gives 2, 1.05
    // gives 3, 2.00 stays 0. The text itself keeps all its decimals.
    for (int k = m_nDecimals; k >= 1; --k)
        if (strDigits[nWhole + static_cast<std::size_t>(k) - 1] != '0') {
            nPointState = 1 + k;
            break;
        }
    m_entry.Preset(strText.c_str(), nPointState, nScaled < 0);
    UpdateEntry();
}
