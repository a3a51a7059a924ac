#pragma once
// CWnd: a window as the screens use it. A CWnd is a handle onto a window that the layer
// creates from a dialog template; its messages reach WindowProc, then the message map
// (commands, notifications, custom messages) and the virtual handlers below.

#include "platform/cstring.h"
#include "platform/message_box.h"
#include "platform/message_map.h"
#include "platform/messages.h"
#include "platform/window_styles.h"

#include <cstddef>

class CDataExchange;
class CFont;
class CMenu;
using HICON = struct HICON__*;

namespace platform::detail {
class WindowCore;
}

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The permanent CWnd of the window, else a temporary one of the control's class.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Takes over an existing control of the parent as this object's window.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    virtual BOOL DestroyWindow();

    // Children and text.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

    // State and place.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(RECT* lpRect) const;
    void GetWindowRect(RECT* lpRect) const;
    void ClientToScreen(POINT* lpPoint) const;
    void ClientToScreen(RECT* lpRect) const;
    void ScreenToClient(POINT* lpPoint) const;
    void ScreenToClient(RECT* lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    // The window's system menu (menu.h), nullptr unless it is a top-level window with
    // WS_SYSMENU; bRevert restores the default menu and gives nullptr.
    CMenu* GetSystemMenu(BOOL bRevert) const;

    static const CWnd wndTop;
    static const CWnd wndBottom;

    // Timers: WM_TIMER with the id reaches OnTimer; arming an id again restarts it; the
    // window's timers end with it. The id, or 0 when the window does not exist. Periods
    // below 10 ms are 10 ms. There is no timer procedure: WM_TIMER is the only form.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Messages. PostMessage queues in order (any thread); SendMessage handles at once.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Key and mouse-button messages pass here, from the window they are for up to its
    // top-level window, before the control sees them; TRUE swallows the message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Data exchange between controls and members (FALSE when a value was refused).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual const MessageMap* GetMessageMap() const;
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual void OnSysCommand(UINT nID, LPARAM lParam);

    platform::detail::WindowCore* Core() const;

private:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// The same calls on a window handle (callbacks get handles).
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hWnd);
