#pragma once
// Timers and messages of the main dialog that the controller link arms and posts.

#include "platform/win_types.h"

constexpr UINT LINK_WM_USER = 0x0400;
constexpr UINT WM_ERROR_CHANGED = LINK_WM_USER + 11;       // 0x40B
constexpr UINT WM_LINK_CONNECTED = LINK_WM_USER + 13;      // 0x40D
constexpr UINT WM_HOME_CHECK_REQUEST = LINK_WM_USER + 17;  // 0x411
constexpr UINT WM_JOB_STATE_CHANGED = LINK_WM_USER + 21;   // 0x415

// The identifier of each timer is also its period in milliseconds.
constexpr UINT_PTR TIMER_STATUS_POLL = 80;
constexpr UINT_PTR TIMER_STATUS_TIMEOUT = 152;
constexpr UINT_PTR TIMER_REPLY_TIMEOUT = 400;
constexpr UINT_PTR TIMER_JOB_CLIENT_CONNECT = 3000;
constexpr UINT_PTR TIMER_GUI_RECONNECT = 4001;
constexpr UINT_PTR TIMER_RTLHDR_RECONNECT = 4002;
constexpr UINT_PTR TIMER_PCI_RECONNECT = 4003;
