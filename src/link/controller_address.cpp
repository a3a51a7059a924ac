#include "link/controller_address.h"

#include "platform/installation.h"

#include <cstdio>

namespace {

bool ParseIpAddress(const CString& str, BYTE (&abyIp)[4])
{
    unsigned a[4] = {};
    char chTail = 0;
    if (std::sscanf(str.GetString(), "%u.%u.%u.%u%c", &a[0], &a[1], &a[2], &a[3], &chTail) != 4)
        return false;
    for (unsigned v : a)
        if (v > 255)
            return false;
    for (int i = 0; i < 4; ++i)
        abyIp[i] = static_cast<BYTE>(a[i]);
    return true;
}

} // namespace

void LoadControllerAddress(BYTE (&abyIp)[4])
{
    if (ParseIpAddress(CInstallationSettings::Instance().GetString("ControllerAddress"), abyIp))
        return;
    for (const InstallationKey& key : CInstallationSettings::Keys())
        if (CString(key.pszName) == "ControllerAddress")
            ParseIpAddress(key.pszDefault, abyIp);
}

CString FormatIpAddress(const BYTE (&abyIp)[4])
{
    CString str;
    str.Format("%d.%d.%d.%d", abyIp[0], abyIp[1], abyIp[2], abyIp[3]);
    return str;
}

UINT ControllerPort(UINT nBasePort)
{
    const int nPort = static_cast<int>(nBasePort) + CInstallationSettings::Instance().GetInt("PortOffset");
    return nPort > 0 && nPort <= 65535 ? static_cast<UINT>(nPort) : nBasePort;
}
