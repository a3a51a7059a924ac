#pragma once
// CShipTab: the factory settings page of the main dialog. Its applied factory settings are the
// ShipTabValues that other screens reach through the screen host; the controller's replies
// that belong to the page come from ShipTabReplies.

#include "link/machine_status.h"
#include "screens/host/screen_page.h"
#include "screens/host/ship_tab_values.h"

constexpr UINT IDD_SHIP_TAB = 468;

class CShipTab : public CScreenPage, public ShipTabValues, public ShipTabReplies {
public:
    explicit CShipTab(CWnd* pParent = nullptr);
};
