/*
 * Builds the templates of the four print mode dialogs from two tables and registers them during
 * static initialisation, before a dialog can be opened. kModeDialogs lists the buttons of each
 * dialog and kModeButtons gives their captions; TemplateOf sets them out in a grid. The dialog
 * classes differ in the template id they pass on, and one range handler in their base takes the
 * clicks.
 */
#include "screens/jobs/print_mode_dlg.h"

#include "text/texts.h"

#include <algorithm>
#include <vector>

namespace {

// Every button of the family with its caption; 1578 keeps its template text in every language.
struct ModeButton {
    UINT nID;
    // Null means no translated text; ButtonOf then uses the fixed caption.
    TextTable text;
};
const ModeButton kModeButtons[] = {
    {1139, g_strColor_2}, {1140, g_strWhite_2}, {1141, g_strCW},       {1142, g_strWC},       {1143, g_strC1WC2},
    {1144, g_strCW_2},    {1145, g_strWC_2},    {1146, g_strC1WC2_2},  {1147, g_strC1C2},     {1148, g_strC1C2C3},
    {1003, g_strW1W2},    {1004, g_strW1W2W3},  {1005, g_strC1C2W1W2}, {1006, g_strW1W2C1C2}, {1007, g_strCW1W2},
    {1008, g_strC1C2W},   {1009, g_strW1W2C},   {1010, g_strWC1C2},    {1578, nullptr},
};
constexpr const char* kTemplateCaption1578 = "C1 + W1 + W2 + C2";
// The two ends of the range OnBnClickedMode handles. A button added with an id outside it would
// not close its dialog. IDOK and IDCANCEL lie below it and keep their standard handling.
constexpr UINT kFirstModeButton = 1003;
constexpr UINT kLastModeButton = 1578;

// The dialogs and their buttons, in the order they are laid out.
struct ModeDialog {
    UINT nTemplate;
    std::vector<UINT> buttons;
};
const ModeDialog kModeDialogs[] = {
    {IDD_PRINT_MODE_DLG, {1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148}},
    {IDD_PRINT_MODE2_DLG,
     {1139, 1140, 1141, 1142, 1143, 1147, 1148, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1578}},
    {IDD_PRINT_MODE3_DLG, {1139, 1147, 1148}},
    {IDD_PRINT_MODE4_DLG,
     {1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
      1578}},
};

constexpr int kMaxColumns = 4;
constexpr short kMargin = 10;
constexpr short kButtonCx = 86;
constexpr short kButtonCy = 24;
constexpr short kGap = 8;

DialogControl ButtonOf(UINT nID, short x, short y)
{
    // An id listed in kModeDialogs needs its row in kModeButtons, because the row found is used
    // directly.
    const ModeButton* pButton = std::find_if(std::begin(kModeButtons), std::end(kModeButtons),
                                             [&](const ModeButton& b) { return b.nID == nID; });
    if (pButton->text)
        return PUSHBUTTON(pButton->text, nID, x, y, kButtonCx, kButtonCy);
    return PUSHBUTTON(kTemplateCaption1578, nID, x, y, kButtonCx, kButtonCy).Kept();
}

DialogTemplate TemplateOf(const ModeDialog& m)
{
    const int nButtons = static_cast<int>(m.buttons.size());
    const int nColumns = std::min(nButtons, kMaxColumns);
    // Rounds up to whole rows: 10 buttons in 4 columns give (10 + 3) / 4 = 3 rows. The list must
    // hold at least one button, as the column count is the divisor.
    const int nRows = (nButtons + nColumns - 1) / nColumns;
    // The size follows from the grid. Ten buttons take 20 + 4 * 86 + 3 * 8 = 388 by 20 + 3 * 24 +
    // 2 * 8 = 108 units; three buttons take one row, 294 by 44.
    DialogTemplate tpl{
        .id = m.nTemplate,
        .captionText = g_strPrintMode,
        .cx = static_cast<short>(2 * kMargin + nColumns * kButtonCx + (nColumns - 1) * kGap),
        .cy = static_cast<short>(2 * kMargin + nRows * kButtonCy + (nRows - 1) * kGap),
        // A close box: the dialog has no Cancel button to leave it by touch.
        .style = kConsoleFrame | WS_SYSMENU,
        .controls = {},
    };
    // Filled row by row: button 5 falls in column 1 of row 1, at x = 10 + 94 = 104 and y = 10 + 32
    // = 42.
    for (int i = 0; i < nButtons; ++i)
        tpl.controls.push_back(ButtonOf(m.buttons[static_cast<std::size_t>(i)],
                                        static_cast<short>(kMargin + (i % nColumns) * (kButtonCx + kGap)),
                                        static_cast<short>(kMargin + (i / nColumns) * (kButtonCy + kGap))));
    return tpl;
}

// The initialiser is run for its effect. It must stay below both tables, since objects of one
// source file are constructed in the order they are defined.
[[maybe_unused]] const bool kRegistered = [] {
    for (const ModeDialog& m : kModeDialogs)
        RegisterDialogTemplate(TemplateOf(m));
    return true;
}();

} // namespace

CPrintModeChoiceDlg::CPrintModeChoiceDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
}

const MessageMap* CPrintModeChoiceDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_CONTROL_RANGE<&CPrintModeChoiceDlg::OnBnClickedMode>(BN_CLICKED, kFirstModeButton, kLastModeButton),
    });
    return &map;
}

void CPrintModeChoiceDlg::OnBnClickedMode(UINT nID)
{
    if (nID == IDC_PRINT_MODE_COLOR)
        m_nPrintModeChoice = 0;
    EndDialog(IDOK);
}

CPrintModeDlg::CPrintModeDlg(CWnd* pParent) : CPrintModeChoiceDlg(IDD_PRINT_MODE_DLG, pParent)
{
}

CPrintMode2Dlg::CPrintMode2Dlg(CWnd* pParent) : CPrintModeChoiceDlg(IDD_PRINT_MODE2_DLG, pParent)
{
}

CPrintMode3Dlg::CPrintMode3Dlg(CWnd* pParent) : CPrintModeChoiceDlg(IDD_PRINT_MODE3_DLG, pParent)
{
}

CPrintMode4Dlg::CPrintMode4Dlg(CWnd* pParent) : CPrintModeChoiceDlg(IDD_PRINT_MODE4_DLG, pParent)
{
}
