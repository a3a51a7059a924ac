/*
 * Defines the pointer behind Host(), null until the main dialog sets it.
 */
#include "screens/host/screen_host.h"

CScreenHost* g_pScreenHost = nullptr;
