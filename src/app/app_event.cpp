/*
 * Defines the event that CHelmoApp::ExitInstance sets before its 100 ms wait.
 */
#include "app/helmo_app.h"
#include "platform/global_order.h"

CEvent g_appEvent HELMO_GLOBAL(GlobalOrder::AppEvent);
