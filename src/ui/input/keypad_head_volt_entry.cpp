// The entry of the head-voltage pad: at most eight characters typed, one decimal.

#include "ui/input/keypad_entry_text.h"
#include "ui/input/keypad_head_volt_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxTyped = 8;

} // namespace

void CKeyPadHeadVoltDlg::EmptyEntry()
{
    m_nLen = 0;
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    m_nPointState = 0;
    m_bPreset = 0;
}

void CKeyPadHeadVoltDlg::Store(char ch)
{
    if (m_nLen < static_cast<int>(sizeof m_szEntry) - 1)
        m_szEntry[m_nLen++] = ch;
}

long long CKeyPadHeadVoltDlg::ReadEntry() const
{
    return ParseScaledEntry(m_szEntry, 1);
}

void CKeyPadHeadVoltDlg::ResetIfPreset()
{
    if (m_bPreset)
        EmptyEntry();
}

void CKeyPadHeadVoltDlg::AppendDigit(char chDigit)
{
    ResetIfPreset();
    if (m_nPointState == 2) {
        RefreshEntry();
        return;
    }
    if (m_nLen < kMaxTyped) {
        Store(chDigit);
        if (m_nPointState == 1)
            m_nPointState = 2;
    }
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::AppendZero()
{
    ResetIfPreset();
    if (m_nPointState == 2) {
        RefreshEntry();
        return;
    }
    // Never a leading zero.
    if (m_nLen < kMaxTyped && m_nLen != 0) {
        Store('0');
        if (m_nPointState == 1)
            m_nPointState = 2;
    }
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedPoint()
{
    ResetIfPreset();
    // No length test: a point is taken after eight digits too.
    if (m_nPointState == 0) {
        m_nPointState = 1;
        if (m_nLen == 0)
            Store('0');
        Store('.');
    }
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedClear()
{
    EmptyEntry();
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedDel()
{
    if (m_nLen > 0) {
        --m_nLen;
        if (m_nPointState > 0)
            --m_nPointState;
        m_szEntry[m_nLen] = 0;
        // "0." loses its point and becomes the empty entry, not "0".
        if (m_nPointState == 0 && ReadEntry() == 0 && m_nLen != 0)
            EmptyEntry();
    }
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedMin()
{
    Preset(m_dMin);
}

void CKeyPadHeadVoltDlg::OnBnClickedMax()
{
    Preset(m_dMax);
}

void CKeyPadHeadVoltDlg::Preset(double dSource)
{
    // Eight whole digits with their leading zeros, the point and the decimal; a negative
    // value keeps its minus in front and a longer one all its digits.
    const long long nTenths = std::llround(dSource * 10.0);
    const long long nMagnitude = nTenths < 0 ? -nTenths : nTenths;
    char szPreset[32];
    std::snprintf(szPreset, sizeof szPreset, "%s%08lld.%lld", nTenths < 0 ? "-" : "", nMagnitude / 10,
                  nMagnitude % 10);
    std::memset(m_szEntry, 0, sizeof m_szEntry);
    std::strncpy(m_szEntry, szPreset, sizeof m_szEntry - 1);
    m_nLen = 0;
    m_nPointState = nMagnitude % 10 == 0 ? 0 : 2;
    m_bPreset = 1;
    UpdateEntry();
}
