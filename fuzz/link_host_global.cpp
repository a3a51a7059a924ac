// The fuzz programs have the link's decoders without its sockets, which define this beside
// them in the console.

#include "link/gui_link_host.h"

CGuiLinkHost* g_pLinkHost = nullptr;
