/*
 * Declares the pop-up classes as plain holders of button texts; the behaviour comes from
 * CSelectDlg. An opener creates the class with the wanted number of choices, sets m_strTitle and
 * the texts, runs DoModal and reads m_nSelect, where m_strButtonN has index N - 1. There is no
 * class for 7, 10 or 11 choices, and select_family.cpp has no template for them either.
 */
#pragma once
// The selection pop-ups, one class for each number of choices; the choice texts are
// m_strButton1 up to m_strButtonN (control 1003 up to 1002 + N).

#include "screens/input/select_dlg.h"

class CSelect2Dlg : public CSelectDlg {
public:
    explicit CSelect2Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
};

class CSelect3Dlg : public CSelectDlg {
public:
    explicit CSelect3Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
};

class CSelect4Dlg : public CSelectDlg {
public:
    explicit CSelect4Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
};

class CSelect5Dlg : public CSelectDlg {
public:
    explicit CSelect5Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
    CString m_strButton5;
};

// Two columns filled row by row: odd-numbered texts stand on the left, even-numbered ones on the
// right.
class CSelect6Dlg : public CSelectDlg {
public:
    explicit CSelect6Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
    CString m_strButton5;
    CString m_strButton6;
};

class CSelect8Dlg : public CSelectDlg {
public:
    explicit CSelect8Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
    CString m_strButton5;
    CString m_strButton6;
    CString m_strButton7;
    CString m_strButton8;
};

// Three columns filled from top to bottom: m_strButton1 to m_strButton3 form the first, and
// m_strButton4 starts the second.
class CSelect9Dlg : public CSelectDlg {
public:
    explicit CSelect9Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
    CString m_strButton5;
    CString m_strButton6;
    CString m_strButton7;
    CString m_strButton8;
    CString m_strButton9;
};

// Four columns of three, also filled from top to bottom, so m_strButton10 starts the last one.
class CSelect12Dlg : public CSelectDlg {
public:
    explicit CSelect12Dlg(CWnd* pParent = nullptr);

    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    CString m_strButton4;
    CString m_strButton5;
    CString m_strButton6;
    CString m_strButton7;
    CString m_strButton8;
    CString m_strButton9;
    CString m_strButton10;
    CString m_strButton11;
    CString m_strButton12;
};
