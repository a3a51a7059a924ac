#pragma once
// CAdjustmentTab: the adjustment page of the main dialog. It holds the applied alignment
// values that every calibration and job print sends to the controller (AdjustmentTabValues,
// reached through the screen host).

#include "screens/host/adjustment_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_ADJUSTMENT_TAB = 449;

class CAdjustmentTab : public CScreenPage, public AdjustmentTabValues {
public:
    explicit CAdjustmentTab(CWnd* pParent = nullptr);
};
