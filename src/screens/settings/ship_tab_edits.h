#pragma once
// The factory settings page's edit copy (ShipTabEdits) as the page loads, stores and shows it.

#include "link/parameter_blocks.h"
#include "platform/cstring.h"
#include "screens/host/kind_of_ink.h"
#include "screens/host/ship_tab_values.h"
#include "screens/settings/setting_tab_edits.h"

#include <vector>

class CScreenHost;

// Every applied value into its edit copy.
void LoadShipEditValues(ShipTabEdits& edits, CScreenHost& host);
// Every edit copy into its applied value, the serial number taken as strSerialNo (the text
// of the page's serial box).
void StoreShipEditValues(const ShipTabEdits& edits, const CString& strSerialNo, CScreenHost& host);

// The captions of the page's values from the edit copy (and the versions and the total printed
// length the main dialog holds), in the order they are set; nUnitSystem 1 shows inches and
// yards. A value with no text of its own (an ink kind or a mode outside its list) is left out.
std::vector<ControlCaption> ShipTabCaptions(const ShipTabEdits& edits, const ShipTabValues& ship, int nUnitSystem);

struct ControlCheck {
    UINT nID;
    bool bChecked;
};
// The page's three check boxes.
std::vector<ControlCheck> ShipTabChecks(const ShipTabEdits& edits);
