/*
 * Runs the page on which an operator edits alignment corrections, feed values and the right
 * margin, and prints patterns to check them. Key pads change the edit copy at the row of the
 * selected DPI mode, and RefreshValues shows that copy. Edits reach the applied copy through Apply
 * or through an Apply Print, whose copying waits in a prepare callback handed to RunCalibPrint;
 * both then save the settings. The selected modes index the value tables, labels and print tables
 * alike, so all of these must keep the same row order.
 */
#include "screens/calibration/adjustment_tab.h"

#include "screens/calibration/adjustment_tab_layout.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_launch.h"
#include "screens/head/head_gap_entry.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/settings/settings_notice.h"
#include "text/texts.h"
#include "screens/input/select_choices.h"
#include "units/unit_conversion.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Nothing refers to this object again; constructing it is what registers the page's template id
// and controls.
const PageTemplateRegistrar kRegisterAdjustmentTab({
    .id = IDD_ADJUSTMENT_TAB,
    .controls = AdjustmentTabControls(),
});

// The main-scan and bidirectional mode buttons; only the first two modes are offered.
constexpr const char* kAlignDpiModeLabels[kAlignDpiModes] = {"600 DPI", "600 DPI - I/L", "900 DPI", "900 DPI - I/L"};

// The colour names of the titles and labels; B reads "V" for the Disperse1 ink.
const char* ColourName(int nColour)
{
    // Indexed by colour number, so the order must follow the kAlignColour constants. The strings
    // are literals, so the returned pointer outlives the call.
    constexpr const char* kNames[kAlignColours] = {"Y", "R", "O", "M", "K", "B", "Gy", "C"};
    return nColour == kAlignColourB && Host().ShipTab().m_nKindOfInk == 1 ? "V" : kNames[nColour];
}

// The title and pattern of an Apply Print by DPI mode.
struct ModePrint {
    TextTable pszTitle;
    int nPattern;
};
// The row is the DPI mode, in the order of kAlignDpiModeLabels; a row moved here would print
// another mode's pattern under the chosen label.
constexpr ModePrint kHoriPrints[kAlignDpiModes] = {
    {g_strHorizontal600Normal, 3},
    {g_strHorizontal600Interleave, 4},
    {g_strHorizontal900Normal, 5},
    {g_strHorizontal900Interleave, 6},
};
constexpr ModePrint kBidirPrints[kAlignDpiModes] = {
    {g_strBidirectional600Normal, 7},
    {g_strBidirectional600Interleave, 8},
    {g_strBidirectional900Normal, 9},
    {g_strBidirectional900Interleave, 10},
};

// The feed print by feed DPI mode: the label after "Feed " and the pattern's pass mode.
struct FeedPrint {
    const char* pszLabel;
    int nPassMode;
};
// The row is the feed mode, normal and interleaved in turn. The pass mode follows no formula from
// the row: row 2 has 2, row 3 has 24, row 7 has 8.
constexpr FeedPrint kFeedPrints[kFeedModes] = {
    {"600 DPI", 1},  {"600 DPI I/L", 22},  {"1200 DPI", 2}, {"1200 DPI I/L", 24},
    {"1800 DPI", 3}, {"1800 DPI I/L", 26}, {"2400 DPI", 4}, {"2400 DPI I/L", 8},
};
// The feed modes that have their own linear feed compensation set.
constexpr int kCompensatedFeedModes = 6;

// These limits bind key pad entry only. Values from an Align file are bounded separately in
// StoreAlignValues.
constexpr int kCorrectionMin = -50;
constexpr int kCorrectionMax = 50;
constexpr int kFeedValueMin = -1000;
constexpr int kFeedValueMax = 1000;
// In whole millimetres, while the margin members hold tenths: the largest entry is stored as
// 11000.
constexpr int kRightMarginMaxMm = 1100;
constexpr int kTiltPattern = 11;
// One pattern number serves every feed mode; the pass mode and feed mode set on the print dialog
// tell them apart.
constexpr int kFeedStepPattern = 2;

void SetNumber(CWnd& page, UINT nID, int nValue)
{
    CString str;
    str.Format("%d", nValue);
    page.SetDlgItemText(static_cast<int>(nID), str);
}

CString RightMarginText(int nTenths)
{
    // 1234 tenths reads "123" in millimetres, the last digit cut and not rounded, but "4.86" in
    // inches, where the division by 10.0 keeps it.
    CString str;
    if (g_nUnitSystem == 1)
        str.Format("%.2lf", MillimeterToInch(nTenths / 10.0));
    else
        str.Format("%d", nTenths / 10);
    return str;
}

// The DPI mode chosen in the pop-up, offering the first modes of the page's choices; Cancel
// keeps it.
template <class SelectDlg, int nChoices>
void ChooseDpiMode(TextTable pszTitle, int& nMode)
{
    SelectDlg dlg;
    dlg.m_strTitle = pszTitle[g_nLanguage];
    FillDpiModeChoices(dlg);
    // An index outside the offered choices counts as no choice. The mode later indexes arrays
    // without another check, so it must stay in range.
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < nChoices)
        nMode = dlg.m_nSelect;
}

// A main-scan or bidirectional Apply Print: once the machine is ready, row m of the table is
// applied and saved, then its pattern prints.
void ApplyRowAndPrint(int (&anApplied)[kAlignDpiModes][kAlignColours],
                      const int (&anEdit)[kAlignDpiModes][kAlignColours], int m,
                      const ModePrint (&prints)[kAlignDpiModes])
{
    // m is captured by value and the tables by reference, so prepare copies the row as it stands
    // when it runs. The references are to the page's own members and stay valid after this
    // function returns.
    RunCalibPrint({.strTitle = prints[m].pszTitle[g_nLanguage],
                   .nPattern = prints[m].nPattern,
                   .prepare = [&anApplied, &anEdit, m](CCalibPrintDlg&) {
                       // The size is one row: with m = 1 only row 1 takes effect, and edits in the
                       // other modes stay pending.
                       std::memcpy(anApplied[m], anEdit[m], sizeof anApplied[m]);
                       Host().SaveSettings();
                   }});
}

} // namespace

CAdjustmentTab::CAdjustmentTab(CWnd* pParent) : CScreenPage(IDD_ADJUSTMENT_TAB, pParent)
{
}

const MessageMap* CAdjustmentTab::GetMessageMap() const
{
    // Built on the first call and shared by every instance. A value button needs both an id inside
    // one of the ranges and a row in kAlignValueButtons: without the first its clicks go nowhere,
    // without the second OnBnClickedValue drops them.
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        // The sixteen value buttons, in the id runs they form.
        ON_CONTROL_RANGE<&CAdjustmentTab::OnBnClickedValue>(BN_CLICKED, 1005, 1008),
        ON_CONTROL_RANGE<&CAdjustmentTab::OnBnClickedValue>(BN_CLICKED, 1676, 1677),
        ON_CONTROL_RANGE<&CAdjustmentTab::OnBnClickedValue>(BN_CLICKED, 1680, 1681),
        ON_CONTROL_RANGE<&CAdjustmentTab::OnBnClickedValue>(BN_CLICKED, 1013, 1020),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedFeedValue>(IDC_ADJ_FEED_VALUE),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedRightMargin>(IDC_ADJ_RIGHT_MARGIN),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedHoriDpi>(IDC_ADJ_HORI_DPI),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedBidirDpi>(IDC_ADJ_BIDIR_DPI),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedFeedDpi>(IDC_ADJ_FEED_DPI),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedHoriApplyPrint>(IDC_ADJ_HORI_APPLY_PRINT),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedBidirApplyPrint>(IDC_ADJ_BIDIR_APPLY_PRINT),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedFeedApplyPrint>(IDC_ADJ_FEED_APPLY_PRINT),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedTiltPrint>(IDC_ADJ_TILT_PRINT),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedLoad>(IDC_ADJ_LOAD),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedSave>(IDC_ADJ_SAVE),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedRevert>(IDC_ADJ_REVERT),
        ON_BN_CLICKED<&CAdjustmentTab::OnBnClickedApply>(IDC_ADJ_APPLY),
    });
    return &map;
}

BOOL CAdjustmentTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    SetDlgItemText(IDC_ADJ_LOAD_FILE_PATH, "");
    // The gap is only displayed here; RefreshValues takes it from the calibration page.
    GetDlgItem(IDC_ADJ_HEAD_GAP)->EnableWindow(FALSE);
    // The K main-scan value changes only through an Align file or the calibration table.
    GetDlgItem(kAlignValueButtons[kAlignColourK].nID)->EnableWindow(FALSE);
    return TRUE;
}

// Each activation starts from the applied copy, so edits left unapplied on an earlier visit are
// dropped. The copy must come first, because RefreshValues reads the edit members.
void CAdjustmentTab::OnTabActivated()
{
    CopyAppliedToEdit();
    RefreshValues();
}

void CAdjustmentTab::OnLanguageChanged()
{
    // Only the texts change with the language, so pending edits are kept: no copy from the applied
    // values here.
    RefreshValues();
}

void CAdjustmentTab::CopyAppliedToEdit()
{
    // The whole tables are copied, including rows of DPI modes that are not on screen.
    std::memcpy(m_nHoriEdit, m_nHoriApplied, sizeof m_nHoriEdit);
    std::memcpy(m_nBidirEdit, m_nBidirApplied, sizeof m_nBidirEdit);
    std::memcpy(m_nFeedEdit, m_nFeedApplied, sizeof m_nFeedEdit);
    m_nRightMarginEdit = m_nRightMarginApplied;
}

void CAdjustmentTab::RefreshValues()
{
    SetDlgItemText(IDC_ADJ_HORI_DPI, kAlignDpiModeLabels[m_nHoriDpiSelect]);
    SetDlgItemText(IDC_ADJ_BIDIR_DPI, kAlignDpiModeLabels[m_nBidirDpiSelect]);
    // Each button shows one colour in the row of its table's current mode, so the same button
    // stands for another value after a mode change.
    for (const AlignValueButton& b : kAlignValueButtons)
        SetNumber(*this, b.nID,
                  b.bBidir ? m_nBidirEdit[m_nBidirDpiSelect][b.nColour] : m_nHoriEdit[m_nHoriDpiSelect][b.nColour]);
    SetDlgItemText(IDC_ADJ_FEED_DPI, kDpiModeChoices[m_nFeedDpiSelect]);
    SetNumber(*this, IDC_ADJ_FEED_VALUE, m_nFeedEdit[m_nFeedDpiSelect]);
    SetDlgItemText(IDC_ADJ_RIGHT_MARGIN, RightMarginText(m_nRightMarginEdit));
    SetDlgItemText(IDC_ADJ_HEAD_GAP, GapText(Host().CalibrationTab().m_nHeadGapSet));
    SetDlgItemText(IDC_ADJ_HORI_LABEL_B, ColourName(kAlignColourB));
    SetDlgItemText(IDC_ADJ_BIDIR_LABEL_B, ColourName(kAlignColourB));
    SetDlgItemText(IDC_ADJ_RIGHT_MARGIN_UNIT, LengthUnitText());
    SetDlgItemText(IDC_ADJ_HEAD_GAP_UNIT, LengthUnitText());
    // The millimetre text comes ready from the table; for inches it is built anew, 3 mm giving
    // "0.118 Inch".
    CString strDefault = g_strDefault3mm[g_nLanguage];
    if (g_nUnitSystem == 1)
        strDefault.Format("%s %.3lf Inch", g_strDefault[g_nLanguage], MillimeterToInch(3.0));
    SetDlgItemText(IDC_ADJ_DEFAULT_3MM, strDefault);
}

void CAdjustmentTab::OnBnClickedValue(UINT nID)
{
    const auto it = std::find_if(std::begin(kAlignValueButtons), std::end(kAlignValueButtons),
                                 [nID](const AlignValueButton& b) { return b.nID == nID; });
    if (it == std::end(kAlignValueButtons))
        return;
    // The reference fixes the cell, table, mode and colour together, before the pad opens, so the
    // result goes back to where the starting value came from.
    int& nEdit = it->bBidir ? m_nBidirEdit[m_nBidirDpiSelect][it->nColour] : m_nHoriEdit[m_nHoriDpiSelect][it->nColour];
    const CString strTitle
        = CString((it->bBidir ? g_strBidirectional_2 : g_strHorizontal_2)[g_nLanguage]) + ColourName(it->nColour);
    int nValue = nEdit;
    Host().KeyPadInput(strTitle, &nValue, kCorrectionMin, kCorrectionMax, GetDlgItem(nID), "", 0);
    nEdit = nValue;
}

void CAdjustmentTab::OnBnClickedFeedValue()
{
    // Only the selected mode's value is edited; the other seven keep theirs.
    int nValue = m_nFeedEdit[m_nFeedDpiSelect];
    Host().KeyPadInput(g_strFeedValue[g_nLanguage], &nValue, kFeedValueMin, kFeedValueMax,
                       GetDlgItem(IDC_ADJ_FEED_VALUE), "", 0);
    m_nFeedEdit[m_nFeedDpiSelect] = nValue;
}

void CAdjustmentTab::OnBnClickedRightMargin()
{
    // Held in tenths, typed in whole millimetres: opening the pad cuts the tenths even on Cancel.
    int nMillimetres = m_nRightMarginEdit / 10;
    EnterLengthOnKeyPad(g_strRightMargin[g_nLanguage], &nMillimetres, 0, kRightMarginMaxMm,
                        GetDlgItem(IDC_ADJ_RIGHT_MARGIN), 0, g_nUnitSystem == 1, kInchPadMillimetres);
    // A margin of 1234 tenths enters the pad as 123 and, if left unchanged, comes back as 1230.
    m_nRightMarginEdit = nMillimetres * 10;
    // Shown again because the cut tenths can change the text: in inches, 4.86 becomes 4.84.
    SetDlgItemText(IDC_ADJ_RIGHT_MARGIN, RightMarginText(m_nRightMarginEdit));
}

void CAdjustmentTab::OnBnClickedHoriDpi()
{
    ChooseDpiMode<CSelect2Dlg, 2>(g_strMainScanAdjustment, m_nHoriDpiSelect);
    // The eight main-scan buttons now stand for another row. Edits in the row left behind remain
    // in m_nHoriEdit.
    RefreshValues();
}

void CAdjustmentTab::OnBnClickedBidirDpi()
{
    ChooseDpiMode<CSelect2Dlg, 2>(g_strBidirectionalAdjustment, m_nBidirDpiSelect);
    RefreshValues();
}

void CAdjustmentTab::OnBnClickedFeedDpi()
{
    // Six of the eight feed modes are offered, so the 2400 DPI rows cannot be picked in this
    // pop-up.
    ChooseDpiMode<CSelect6Dlg, 6>(g_strFeedAdjustment, m_nFeedDpiSelect);
    RefreshValues();
}

void CAdjustmentTab::OnBnClickedHoriApplyPrint()
{
    ApplyRowAndPrint(m_nHoriApplied, m_nHoriEdit, m_nHoriDpiSelect, kHoriPrints);
}

void CAdjustmentTab::OnBnClickedBidirApplyPrint()
{
    // Touches the bidirectional table alone; pending main-scan, feed and margin edits wait for
    // their own button or for Apply.
    ApplyRowAndPrint(m_nBidirApplied, m_nBidirEdit, m_nBidirDpiSelect, kBidirPrints);
}

void CAdjustmentTab::OnBnClickedFeedApplyPrint()
{
    // Taken once, so that title, compensation set, pass mode and feed mode all describe the same
    // mode. Mode 3 gives "1200 DPI I/L", set 3 and pass mode 24.
    const int f = m_nFeedDpiSelect;
    // The 2400 dpi modes have no compensation set of their own: the print keeps the current one.
    const int nCalibValue = f < kCompensatedFeedModes ? f : Host().ShipTab().m_nCalibValue;
    RunCalibPrint({.strTitle = CString(g_strFeed_2[g_nLanguage]) + kFeedPrints[f].pszLabel,
                   .nPattern = kFeedStepPattern,
                   .nCalibValue = nCalibValue,
                   .prepare = [this, f](CCalibPrintDlg& dlg) {
                       // Unlike the other two Apply Prints, this applies the feed values of all
                       // eight modes, not just the one being printed.
                       std::memcpy(m_nFeedApplied, m_nFeedEdit, sizeof m_nFeedApplied);
                       Host().SaveSettings();
                       dlg.m_nPassMode = kFeedPrints[f].nPassMode;
                       dlg.m_nFeedMode = f;
                   }});
}

void CAdjustmentTab::OnBnClickedTiltPrint()
{
    // The empty prepare means that this print applies and saves nothing; edits on the page stay
    // pending.
    RunCalibPrint({.strTitle = g_strTilt[g_nLanguage], .nPattern = kTiltPattern, .nCalibValue = 0, .prepare = {}});
}

void CAdjustmentTab::OnBnClickedRevert()
{
    // The applied copy is left as it is, so there is nothing to save. The selected DPI modes stay
    // too.
    CopyAppliedToEdit();
    RefreshValues();
    ShowNotice(Blank(g_strReverted[g_nLanguage]));
}

void CAdjustmentTab::OnBnClickedApply()
{
    std::memcpy(m_nHoriApplied, m_nHoriEdit, sizeof m_nHoriApplied);
    std::memcpy(m_nBidirApplied, m_nBidirEdit, sizeof m_nBidirApplied);
    std::memcpy(m_nFeedApplied, m_nFeedEdit, sizeof m_nFeedApplied);
    // Of the page's buttons, only Apply makes an edited margin effective; the Apply Prints leave
    // it pending.
    m_nRightMarginApplied = m_nRightMarginEdit;
    // Saving comes after all four copies, so the stored settings hold the complete new set. The
    // page needs no refresh, since the edit copy it shows has not changed.
    Host().SaveSettings();
    ShowNotice(Blank(g_strApplied[g_nLanguage]));
}
