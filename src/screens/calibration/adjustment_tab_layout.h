#pragma once
// The adjustment page's controls: their ids and the template's layout.

#include "platform/dialog_template.h"
#include "screens/host/adjustment_tab_values.h"

#include <vector>

constexpr UINT IDC_ADJ_HORI_DPI = 1012;
constexpr UINT IDC_ADJ_HORI_APPLY_PRINT = 1011;
constexpr UINT IDC_ADJ_BIDIR_DPI = 1022;
constexpr UINT IDC_ADJ_BIDIR_APPLY_PRINT = 1021;
constexpr UINT IDC_ADJ_FEED_VALUE = 1067;
constexpr UINT IDC_ADJ_FEED_DPI = 1024;
constexpr UINT IDC_ADJ_FEED_APPLY_PRINT = 1293;
constexpr UINT IDC_ADJ_TILT_PRINT = 1026;
constexpr UINT IDC_ADJ_RIGHT_MARGIN = 1169;
constexpr UINT IDC_ADJ_RIGHT_MARGIN_UNIT = 1824;
constexpr UINT IDC_ADJ_HEAD_GAP = 1009;
constexpr UINT IDC_ADJ_HEAD_GAP_UNIT = 1829;
constexpr UINT IDC_ADJ_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_ADJ_LOAD = 1678;
constexpr UINT IDC_ADJ_SAVE = 1030;
constexpr UINT IDC_ADJ_DEFAULT_3MM = 1679;
constexpr UINT IDC_ADJ_REVERT = 1031;
constexpr UINT IDC_ADJ_APPLY = 1032;
// The B labels, which read "V" for the Disperse1 ink.
constexpr UINT IDC_ADJ_HORI_LABEL_B = 1812;
constexpr UINT IDC_ADJ_BIDIR_LABEL_B = 1813;

constexpr int kAlignColourK = 4;
constexpr int kAlignColourB = 5;

// A value button: its table and colour. The main-scan row first, each row in colour order.
struct AlignValueButton {
    UINT nID;
    bool bBidir;
    int nColour;
};
inline constexpr AlignValueButton kAlignValueButtons[2 * kAlignColours] = {
    {1676, false, 0}, {1680, false, 1}, {1677, false, 2}, {1681, false, 3}, {1005, false, 4}, {1007, false, 5},
    {1006, false, 6}, {1008, false, 7}, {1013, true, 0},  {1017, true, 1},  {1014, true, 2},  {1018, true, 3},
    {1015, true, 4},  {1019, true, 5},  {1016, true, 6},  {1020, true, 7},
};

std::vector<DialogControl> AdjustmentTabControls();
