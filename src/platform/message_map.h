#pragma once
// Message maps as typed tables. A class lists its entries once, chained to its base's map:
//
//   const MessageMap* CJobTab::GetMessageMap() const
//   {
//       static const MessageMap map = CDialog::GetMessageMap()->With({
//           ON_BN_CLICKED<&CJobTab::OnBnClickedSearch>(1003),
//           ON_NOTIFY<&CJobTab::OnNMClickJobList>(NM_CLICK, 1601),
//           ON_MESSAGE<&CJobTab::OnJogStart>(WM_JOG_START),
//           ON_CONTROL_RANGE<&CJobTab::OnBnClickedHead>(BN_CLICKED, 1101, 1108),
//       });
//       return &map;
//   }
//
// A handler of the wrong type does not compile. WM_TIMER, WM_DESTROY, WM_CLOSE, WM_PAINT
// and WM_SYSCOMMAND reach the virtual OnTimer, OnDestroy, OnClose, OnPaint and OnSysCommand.

#include "platform/notifications.h"

#include <initializer_list>
#include <type_traits>
#include <vector>

class CWnd;

struct MessageMapEntry {
    UINT nMessage = 0; // WM_COMMAND, WM_NOTIFY or the message itself
    UINT nCode = 0;    // notification code of WM_COMMAND and WM_NOTIFY
    UINT nID = 0;      // control id of WM_COMMAND and WM_NOTIFY, the first of a range
    LRESULT (*pfnCall)(CWnd* pThis, WPARAM wParam, LPARAM lParam, LRESULT* pResult) = nullptr;
    UINT nLastID = 0; // the last id of a range entry; 0 for one control

    bool Matches(UINT nMsg, UINT nCod, UINT nCtrl) const
    {
        if (nMessage != nMsg || nCode != nCod)
            return false;
        return nLastID == 0 ? nID == nCtrl : nID <= nCtrl && nCtrl <= nLastID;
    }
};

class MessageMap {
public:
    MessageMap(const MessageMap* pBaseMap, std::initializer_list<MessageMapEntry> entries)
        : m_pBaseMap(pBaseMap), m_entries(entries)
    {
    }

    // A derived class's map: its entries, then this map's.
    MessageMap With(std::initializer_list<MessageMapEntry> entries) const { return MessageMap(this, entries); }

    // The first entry for the message in this map, else in the base maps.
    const MessageMapEntry* Find(UINT nMessage, UINT nCode, UINT nID) const
    {
        for (const MessageMap* map = this; map; map = map->m_pBaseMap)
            for (const MessageMapEntry& e : map->m_entries)
                if (e.Matches(nMessage, nCode, nID))
                    return &e;
        return nullptr;
    }

private:
    const MessageMap* m_pBaseMap;
    std::vector<MessageMapEntry> m_entries;
};

namespace platform::detail {
template <class F>
struct HandlerClass;
template <class C, class R, class... A>
struct HandlerClass<R (C::*)(A...)> {
    using type = C;
};
template <auto pfn>
using HandlerClassOf = typename HandlerClass<decltype(pfn)>::type;
} // namespace platform::detail

// WM_COMMAND with code BN_CLICKED from control nID: void Handler().
template <auto pfn>
MessageMapEntry ON_BN_CLICKED(UINT nID)
{
    using T = platform::detail::HandlerClassOf<pfn>;
    static_assert(std::is_same_v<decltype(pfn), void (T::*)()>, "handler must be void ()");
    return {WM_COMMAND, BN_CLICKED, nID, [](CWnd* p, WPARAM, LPARAM, LRESULT*) -> LRESULT {
                (static_cast<T*>(p)->*pfn)();
                return 0;
            }};
}

// WM_NOTIFY with code nCode from control nID: void Handler(NMHDR*, LRESULT*); the handler
// writes the notification's result through the second argument.
template <auto pfn>
MessageMapEntry ON_NOTIFY(UINT nCode, UINT nID)
{
    using T = platform::detail::HandlerClassOf<pfn>;
    static_assert(std::is_same_v<decltype(pfn), void (T::*)(NMHDR*, LRESULT*)>,
                  "handler must be void (NMHDR*, LRESULT*)");
    return {WM_NOTIFY, nCode, nID, [](CWnd* p, WPARAM, LPARAM lParam, LRESULT* pResult) -> LRESULT {
                (static_cast<T*>(p)->*pfn)(reinterpret_cast<NMHDR*>(lParam), pResult);
                return *pResult;
            }};
}

// Any other message, custom WM_USER + n ones among them: LRESULT Handler(WPARAM, LPARAM).
template <auto pfn>
MessageMapEntry ON_MESSAGE(UINT nMessage)
{
    using T = platform::detail::HandlerClassOf<pfn>;
    static_assert(std::is_same_v<decltype(pfn), LRESULT (T::*)(WPARAM, LPARAM)>,
                  "handler must be LRESULT (WPARAM, LPARAM)");
    return {nMessage, 0, 0, [](CWnd* p, WPARAM wParam, LPARAM lParam, LRESULT*) -> LRESULT {
                return (static_cast<T*>(p)->*pfn)(wParam, lParam);
            }};
}

// WM_COMMAND with code nCode from any control nFirstID to nLastID (a row of like buttons):
// void Handler(UINT nID), called with the control's id.
template <auto pfn>
MessageMapEntry ON_CONTROL_RANGE(UINT nCode, UINT nFirstID, UINT nLastID)
{
    using T = platform::detail::HandlerClassOf<pfn>;
    static_assert(std::is_same_v<decltype(pfn), void (T::*)(UINT)>, "handler must be void (UINT)");
    return {WM_COMMAND, nCode, nFirstID,
            [](CWnd* p, WPARAM wParam, LPARAM, LRESULT*) -> LRESULT {
                (static_cast<T*>(p)->*pfn)(LOWORD(wParam));
                return 0;
            },
            nLastID};
}
