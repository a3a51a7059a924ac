#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/gui_link_host.h"

// Built with the other global objects; none of them touches the network before the main
// dialog asks it to connect.
CAsyncGuiSocket g_guiSocket;
CAsyncPciSocket g_pciSocket;
CGuiLinkHost* g_pLinkHost = nullptr;
