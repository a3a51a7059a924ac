#pragma once
// CEquipmentTestTab: the equipment test page of the main dialog.

#include "screens/host/screen_page.h"

constexpr UINT IDD_EQUIPMENT_TEST_TAB = 470;

class CEquipmentTestTab : public CScreenPage {
public:
    explicit CEquipmentTestTab(CWnd* pParent = nullptr);
};
