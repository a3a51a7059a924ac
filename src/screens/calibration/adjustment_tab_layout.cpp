#include "screens/calibration/adjustment_tab_layout.h"

#include "text/texts.h"

namespace {

constexpr short kValueWidth = 30;
constexpr short kValueHeight = 24;
constexpr short kValueStep = 32;
constexpr short kWideButton = 92;
constexpr short kRowButtonHeight = 24;
// The second column of groups: the bidirectional group, the tilt group, the files.
constexpr short kRightGroup = 276;

// The letter above each value button and its id (IDC_STATIC where nothing addresses it).
struct ColourLabel {
    UINT nID;
    const char* pszText;
};

// A table's group: the letters and value buttons of one row, the "Main Scan" label, the mode
// button and Apply Print.
void AlignTableGroup(std::vector<DialogControl>& c, TextTable pszGroup, UINT nGroup, UINT nLabel, UINT nMode,
                     UINT nApplyPrint, bool bBidir, const ColourLabel (&labels)[kAlignColours])
{
    const short x0 = bBidir ? static_cast<short>(6 + kRightGroup) : 6;
    c.push_back(GROUPBOX(pszGroup, nGroup, x0, 4, 270, 92));
    for (int i = 0; i < kAlignColours; ++i) {
        const short x = static_cast<short>(x0 + 8 + i * kValueStep);
        DialogControl label = CTEXT(labels[i].pszText, labels[i].nID, x, 16, kValueWidth, 10);
        // Only the B letter changes (to "V"); the others read the same in every language.
        const bool bSet = labels[i].nID == IDC_ADJ_HORI_LABEL_B || labels[i].nID == IDC_ADJ_BIDIR_LABEL_B;
        c.push_back(bSet ? label.Dynamic() : label.Kept());
        c.push_back(
            PUSHBUTTON("", kAlignValueButtons[(bBidir ? kAlignColours : 0) + i].nID, x, 28, kValueWidth, kValueHeight)
                .Dynamic());
    }
    c.push_back(LTEXT(g_strMainScan, nLabel, static_cast<short>(x0 + 8), 68, 62, 10));
    c.push_back(PUSHBUTTON("", nMode, static_cast<short>(x0 + 72), 62, kWideButton, kRowButtonHeight).Dynamic());
    c.push_back(
        PUSHBUTTON(g_strApplyPrint, nApplyPrint, static_cast<short>(x0 + 170), 62, kWideButton, kRowButtonHeight));
}

// The labels that can change carry an id: R, O, M and B of the main-scan row, O, M and B of
// the bidirectional one.
constexpr ColourLabel kHoriLabels[kAlignColours] = {
    {IDC_STATIC, "Y"},           {1800, "R"},        {1798, "O"},       {1801, "M"}, {IDC_STATIC, "K"},
    {IDC_ADJ_HORI_LABEL_B, "B"}, {IDC_STATIC, "Gy"}, {IDC_STATIC, "C"},
};
constexpr ColourLabel kBidirLabels[kAlignColours] = {
    {IDC_STATIC, "Y"},  {IDC_STATIC, "R"}, {1799, "O"}, {1802, "M"}, {IDC_STATIC, "K"}, {IDC_ADJ_BIDIR_LABEL_B, "B"},
    {IDC_STATIC, "Gy"}, {IDC_STATIC, "C"},
};

} // namespace

std::vector<DialogControl> AdjustmentTabControls()
{
    std::vector<DialogControl> c;
    AlignTableGroup(c, g_strMainScanAdjustment, 1777, 1778, IDC_ADJ_HORI_DPI, IDC_ADJ_HORI_APPLY_PRINT, false,
                    kHoriLabels);
    AlignTableGroup(c, g_strBidirectionalAdjustment, 1780, 1779, IDC_ADJ_BIDIR_DPI, IDC_ADJ_BIDIR_APPLY_PRINT, true,
                    kBidirLabels);

    c.push_back(GROUPBOX(g_strFeedAdjustment, 1781, 6, 102, 270, 86));
    c.push_back(LTEXT(g_strFeedValue, 1472, 14, 120, 62, 10));
    c.push_back(PUSHBUTTON("", IDC_ADJ_FEED_VALUE, 78, 114, kWideButton, kRowButtonHeight).Dynamic());
    c.push_back(LTEXT(g_strSubScan, 1712, 14, 154, 62, 10));
    c.push_back(PUSHBUTTON("", IDC_ADJ_FEED_DPI, 78, 148, kWideButton, kRowButtonHeight).Dynamic());
    c.push_back(PUSHBUTTON(g_strApplyPrint, IDC_ADJ_FEED_APPLY_PRINT, 176, 148, kWideButton, kRowButtonHeight));

    c.push_back(GROUPBOX(g_strTiltAdjustment, 1782, 6 + kRightGroup, 102, 96, 86));
    c.push_back(PUSHBUTTON(g_strPrint_2, IDC_ADJ_TILT_PRINT, 16 + kRightGroup, 130, 76, 30));

    c.push_back(LTEXT(g_strRightMargin, 1398, 14, 206, 96, 10));
    c.push_back(PUSHBUTTON("", IDC_ADJ_RIGHT_MARGIN, 112, 200, 70, kRowButtonHeight).Dynamic());
    c.push_back(LTEXT("mm", IDC_ADJ_RIGHT_MARGIN_UNIT, 186, 206, 30, 10).Dynamic());
    c.push_back(LTEXT(g_strCurrentHeadGap, 1783, 14, 238, 96, 10));
    c.push_back(EDITTEXT(IDC_ADJ_HEAD_GAP, 112, 234, 70, 16, ES_READONLY | ES_CENTER).Dynamic());
    c.push_back(LTEXT("mm", IDC_ADJ_HEAD_GAP_UNIT, 186, 238, 30, 10).Dynamic());

    c.push_back(GROUPBOX(g_strLoadSave, 1415, 384, 102, 168, 104));
    c.push_back(LTEXT(g_strLoadFile, 1649, 392, 116, 152, 10));
    c.push_back(EDITTEXT(IDC_ADJ_LOAD_FILE_PATH, 392, 128, 152, 14, ES_READONLY | ES_AUTOHSCROLL).Dynamic());
    c.push_back(CONTROL(g_strDefault3mm, IDC_ADJ_DEFAULT_3MM, ControlClass::Button, BS_AUTOCHECKBOX | WS_TABSTOP, 392,
                        146, 152, 12)
                    .Dynamic());
    c.push_back(PUSHBUTTON(g_strLoad, IDC_ADJ_LOAD, 392, 168, 72, 28));
    c.push_back(PUSHBUTTON(g_strSave, IDC_ADJ_SAVE, 472, 168, 72, 28));

    c.push_back(PUSHBUTTON(g_strRevert, IDC_ADJ_REVERT, 384, 258, 80, 30));
    c.push_back(PUSHBUTTON(g_strApply, IDC_ADJ_APPLY, 472, 258, 80, 30));
    return c;
}
