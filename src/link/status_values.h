#pragma once
// Values that both a read reply and the status block carry, stored the same way.

#include "link/gui_link_host.h"

// m_dwStatusFlags; the status icons are redrawn when it changed.
void StoreStatusFlags(CMachineStatus& status, CGuiLinkHost& host, DWORD dwFlags);
// m_InkBlock; the gauges are redrawn when it differs from the block shown.
void StoreInkBlock(CMachineStatus& status, CGuiLinkHost& host, const BYTE* pBlock);
