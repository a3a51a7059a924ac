#pragma once
// CToolTipCtrl: tips shown while the pointer rests on a tool window, in the colours and the
// wrapping width set, for the time set (TTDT_AUTOPOP); a button press hides the tip. A
// tool is always a whole window: the rectangle and id of AddTool are not used.

#include "platform/wnd.h"

#include <memory>

constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

namespace platform::detail {
class ToolTipFilter;
}

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, const RECT* lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    int SetMaxTipWidth(int iWidth);
    void SetDelayTime(DWORD dwDuration, int iTime);
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    // Messages the screen relays from its PreTranslateMessage: a button press hides the tip.
    void RelayEvent(LPMSG lpMsg);

private:
    platform::detail::ToolTipFilter* Filter() const;
};
