#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/gui_link_host.h"
#include "platform/global_order.h"

// Built with the other global objects; none of them touches the network before the main
// dialog asks it to connect.
CAsyncGuiSocket g_guiSocket HELMO_GLOBAL(GlobalOrder::GuiSocket);
CAsyncPciSocket g_pciSocket HELMO_GLOBAL(GlobalOrder::PciSocket);
CGuiLinkHost* g_pLinkHost = nullptr;
