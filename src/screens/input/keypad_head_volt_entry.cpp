// The entry of the head-voltage pad: the keys go to the entry model (at most eight characters
// typed, one decimal), MIN, MAX and the on/off keys preset it.

#include "screens/input/keypad_head_volt_dlg.h"

#include <cmath>
#include <cstdio>

void CKeyPadHeadVoltDlg::EmptyEntry()
{
    m_entry.SetRules({.nDecimals = 1, .nLimit = 8, .bMinus = false});
}

long long CKeyPadHeadVoltDlg::ReadEntry() const
{
    return m_entry.Scaled();
}

void CKeyPadHeadVoltDlg::AppendDigit(char chDigit)
{
    if (m_entry.Digit(chDigit))
        UpdateEntry();
    else
        RefreshEntry();
}

void CKeyPadHeadVoltDlg::AppendZero()
{
    if (m_entry.Zero())
        UpdateEntry();
    else
        RefreshEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedPoint()
{
    m_entry.Point();
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedClear()
{
    m_entry.Clear();
    UpdateEntry();
}

void CKeyPadHeadVoltDlg::OnBnClickedDel()
{
    m_entry.Delete();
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
    std::snprintf(szPreset, sizeof szPreset, "%s%08lld.%lld", nTenths < 0 ? "-" : "", nMagnitude / 10, nMagnitude % 10);
    m_entry.Preset(szPreset, nMagnitude % 10 == 0 ? 0 : 2, nTenths < 0);
    UpdateEntry();
}
