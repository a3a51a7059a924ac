#pragma once
// Messages of the main dialog that the controller link posts; its timers stand in
// link_timing.h.

#include "link/link_timing.h"
#include "platform/win_types.h"

constexpr UINT LINK_WM_USER = 0x0400;
constexpr UINT WM_ERROR_CHANGED = LINK_WM_USER + 11;      // 0x40B
constexpr UINT WM_LINK_CONNECTED = LINK_WM_USER + 13;     // 0x40D
constexpr UINT WM_HOME_CHECK_REQUEST = LINK_WM_USER + 17; // 0x411
constexpr UINT WM_JOB_STATE_CHANGED = LINK_WM_USER + 21;  // 0x415
