// The application object. The other global objects are defined by their libraries, each at
// its place in the order of platform/global_order.h.

#include "app/helmo_app.h"
#include "platform/global_order.h"

CHelmoApp theApp HELMO_GLOBAL(GlobalOrder::App);
