#include "link/controller_address.h"

#include "platform/installation.h"

void LoadControllerAddress(BYTE (&abyIp)[4])
{
    // The setting is checked when it is read: a value that is no address gives its default.
    platform::ParseDottedIpv4(CInstallationSettings::Instance().GetString("ControllerAddress").str(), abyIp);
}

CString FormatIpAddress(const BYTE (&abyIp)[4])
{
    CString str;
    str.Format("%d.%d.%d.%d", abyIp[0], abyIp[1], abyIp[2], abyIp[3]);
    return str;
}

UINT ControllerPort(UINT nBasePort)
{
    // The offset read keeps the connected ports in range; the dormant ones may leave it.
    const int nPort = static_cast<int>(nBasePort) + CInstallationSettings::Instance().GetInt("PortOffset");
    return nPort > 0 && nPort <= 65535 ? static_cast<UINT>(nPort) : nBasePort;
}
