#pragma once
// CEquipmentTestTab: the equipment test page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_EQUIPMENT_TEST_TAB = 470;

class CEquipmentTestTab : public CDialog {
public:
    explicit CEquipmentTestTab(CWnd* pParent = nullptr);
};
