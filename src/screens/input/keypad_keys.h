#pragma once
// What the key pads share: the control numbers of the numeric, head-voltage and password
// pads, the physical keys that stand for their buttons, and the refresh of the entry field.

#include "platform/edit.h"
#include "platform/wnd.h"

constexpr UINT IDC_KEYPAD_DIGIT1 = 1030; // "1" to "9" are 1030 to 1038
constexpr UINT IDC_KEYPAD_DIGIT0 = 1039;
constexpr UINT IDC_KEYPAD_POINT = 1040;
constexpr UINT IDC_KEYPAD_CLEAR = 1041;
constexpr UINT IDC_KEYPAD_DELETE = 1042;
constexpr UINT IDC_KEYPAD_ENTRY = 1043;
constexpr UINT IDC_KEYPAD_MIN = 1044;
constexpr UINT IDC_KEYPAD_MAX = 1045;
constexpr UINT IDC_KEYPAD_MINUS = 1049; // the numeric pad only

// The digit of a digit button, IDC_KEYPAD_DIGIT1 to IDC_KEYPAD_DIGIT0.
constexpr char DigitOfButton(UINT nID)
{
    return nID == IDC_KEYPAD_DIGIT0 ? '0' : static_cast<char>('1' + (nID - IDC_KEYPAD_DIGIT1));
}

// Moves the focus into the entry field once, shortly after a pad opens.
constexpr UINT_PTR TIMER_ENTRY_FOCUS = 101;

// Posted by a pad to itself when it opens, so the entry field has the focus once it shows.
constexpr UINT WM_KEYPAD_FOCUS_ENTRY = WM_USER + 0x0375;

// The button of the digit pads that a key-down stands for (digits of both blocks, the
// points, the minus keys, Backspace and Delete, Enter, Escape); 0 for any other key.
UINT DigitPadButtonOf(UINT vk);

// Runs the button's click handling through the pad's message map, as a touch does. The
// handling runs even when the button is hidden.
void PressPadButton(CWnd& pad, UINT nID);

// Replaces the whole text of the entry field without undo, so the caret stands at its end,
// and gives the field the focus.
void RefreshEntryField(CEdit& edit, const CString& strText);
