#pragma once
// The controller link's timing: the timers that the link and the main dialog arm for it, with
// their periods, and the retry counts. Each timer's identifier is also its period in
// milliseconds, so a period is read off its timer.

#include "platform/win_types.h"

constexpr UINT_PTR TIMER_STATUS_POLL = 80;          // the next status request
constexpr UINT_PTR TIMER_STATUS_TIMEOUT = 152;      // a status request left unanswered
constexpr UINT_PTR TIMER_REPLY_TIMEOUT = 400;       // a register request left unanswered
constexpr UINT_PTR TIMER_FW_CONNECT_TIMEOUT = 2500; // the firmware port's connect
constexpr UINT_PTR TIMER_JOB_CLIENT_CONNECT = 3000; // the job header client's connect
constexpr UINT_PTR TIMER_GUI_RECONNECT = 4001;      // the command link's next connect
constexpr UINT_PTR TIMER_RTLHDR_RECONNECT = 4002;   // the job header link's next connect
constexpr UINT_PTR TIMER_PCI_RECONNECT = 4003;      // the notification link's next connect

constexpr UINT LinkTimerPeriod(UINT_PTR nTimer)
{
    return static_cast<UINT>(nTimer);
}

constexpr UINT kStatusPollMs = LinkTimerPeriod(TIMER_STATUS_POLL);
constexpr UINT kStatusTimeoutMs = LinkTimerPeriod(TIMER_STATUS_TIMEOUT);
constexpr UINT kReplyTimeoutMs = LinkTimerPeriod(TIMER_REPLY_TIMEOUT);
constexpr UINT kFwConnectTimeoutMs = LinkTimerPeriod(TIMER_FW_CONNECT_TIMEOUT);
constexpr UINT kJobClientConnectMs = LinkTimerPeriod(TIMER_JOB_CLIENT_CONNECT);
constexpr UINT kGuiReconnectMs = LinkTimerPeriod(TIMER_GUI_RECONNECT);
constexpr UINT kRtlHdrReconnectMs = LinkTimerPeriod(TIMER_RTLHDR_RECONNECT);
constexpr UINT kPciReconnectMs = LinkTimerPeriod(TIMER_PCI_RECONNECT);

// Status requests sent since bytes last arrived; one more is the link loss.
constexpr int kAliveRetryLimit = 25;
// Re-sends of a register request after its reply time-out; one more time-out fails it.
constexpr int kMaxTimeoutResends = 6;
