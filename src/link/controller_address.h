#pragma once
// The controller's address and ports, one installation setting for every link of the console.

#include "platform/cstring.h"
#include "platform/win_types.h"

constexpr UINT kCommandPort = 5508;
constexpr UINT kNotificationPort = 8000;
constexpr UINT kFirmwarePort = 6000;
constexpr UINT kRtlHeaderPort = 7000;
constexpr UINT kJobClientPort = 5000;

// The four address bytes, most significant first ("ControllerAddress"; the default when the
// setting does not read as a dotted IPv4 address).
void LoadControllerAddress(BYTE (&abyIp)[4]);
// The dotted text the sockets connect to.
CString FormatIpAddress(const BYTE (&abyIp)[4]);
// A port of the controller, moved by "PortOffset" for side-by-side tests.
UINT ControllerPort(UINT nBasePort);
