#pragma once
// What a screen uses of the controller link: the main dialog's register protocol and what the
// link stores for the screens (the machine status, the replies of the pages), all through the
// link's own host g_pLinkHost, which the main dialog is.

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"

inline CGuiLinkHost& Link()
{
    return *g_pLinkHost;
}

inline CGuiProtocol& Protocol()
{
    return g_pLinkHost->GetGuiProtocol();
}

inline CMachineStatus& Machine()
{
    return g_pLinkHost->GetMachineStatus();
}
