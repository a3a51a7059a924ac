#pragma once
// CKeyPadEntry: what the keys of a numeric key pad do to the text typed on it, apart from any
// window. The text is digits, at most one point and, where the rules allow one, a leading
// minus; it holds at most nLimit typed characters (the minus included) and nDecimals digits
// after the point. MIN and MAX put a preset in it, which the next key replaces.

#include "platform/cstring.h"

struct KeyPadEntryRules {
    int nDecimals = 0;   // 0 to 3
    int nLimit = 8;      // characters typed, the minus included
    bool bMinus = false; // a minus can be typed
};

class CKeyPadEntry {
public:
    void SetRules(KeyPadEntryRules rules);
    const KeyPadEntryRules& Rules() const { return m_rules; }

    // Each key: true when the entry changed, false when it only wants the field refreshed
    // (a digit after the last decimal).
    bool Digit(char chDigit); // '1' to '9'
    bool Zero();
    void Point();
    void Minus();
    void Delete();
    void Clear();
    // A limit shown as the entry: its text, the point state it stands for and its sign.
    void Preset(const char* pszText, int nPointState, bool bNegative);

    // The entry in units of 10^-nDecimals, read exactly.
    long long Scaled() const;
    // What the entry field shows.
    CString Text() const;
    bool IsPreset() const { return m_bPreset != 0; }
    bool IsNegative() const { return m_bNegative != 0; }

private:
    bool DecimalsFull() const;
    bool NothingTyped() const;
    void Append(char ch);
    void Typed(); // a digit or zero was stored

    KeyPadEntryRules m_rules;
    // Characters typed into m_szEntry; 0 while a preset is held.
    signed char m_nLen = 0;
    char m_szEntry[20] = {};
    // 0 no point; 1 point typed; 1 + k with k decimals typed.
    signed char m_nPointState = 0;
    signed char m_bPreset = 0;
    signed char m_bNegative = 0;
};
