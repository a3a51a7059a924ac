/*
 * Edits one feed correction per pass count and prints a test pattern for each. The table
 * kFeedPasses drives everything: it ties a pass count to its feed modes, its controls and its
 * print. The opener calls FillFrom before the dialog runs, the buttons then change
 * m_nPassFeedValue, and WriteTo spreads the values over the feed modes again. A print does not
 * wait for that last step, because its preparation applies the current values to the host first.
 */
#include "screens/calibration/feed_calib_dlg.h"

#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_launch.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_FEED_PRINT_GROUP = 1471;
constexpr UINT IDC_FEED_VALUE_GROUP = 1472;
// The six print buttons fill 1003 to 1008 without a gap, but not in the order of the pass counts,
// so a handler has to look the id up in kFeedPasses.
constexpr UINT IDC_FIRST_PRINT = 1003;
constexpr UINT IDC_LAST_PRINT = 1008;
// The value buttons use 1067 to 1071 and 1075; the ids 1072 to 1074 lie in the range but belong to
// no pass, and PassIndexOf answers -1 for them.
constexpr UINT IDC_FIRST_VALUE = 1067;
constexpr UINT IDC_LAST_VALUE = 1075;
constexpr int kFeedStepPattern = 2;
constexpr int kFeedValueMin = -1000;
constexpr int kFeedValueMax = 1000;

// One pass count: where its value comes from and goes to, its controls and its print.
struct FeedPass {
    int nPasses;
    int nFillMode;       // the feed mode the value is shown from (and the print's title)
    int anWriteModes[2]; // the feed modes it is written to; -1: none
    UINT nPrintButton;
    UINT nValueButton;
    UINT nLabel;
    TextTable pszKeyPadTitle;
    TextTable pszPassLabel;
    int nCalibValue; // the linear feed compensation set of its print
};

// Feed modes 0 to 7 each appear in exactly one row's write list, so no row overwrites another's
// value. For 2 passes the value is read from mode 2 and written to modes 1 and 2; for 4 passes it
// is read from mode 3 and written to 3 and 6. Filling and writing back without an edit therefore
// still makes mode 1 equal to mode 2, and mode 6 equal to mode 3. The row order must match
// m_nPassFeedValue.
const FeedPass kFeedPasses[kFeedCalibPasses] = {
    {1, 0, {0, -1}, 1006, 1075, 1514, g_strFeedValue1Pass, g_str1Pass, 0},
    {2, 2, {1, 2}, 1003, 1070, 1515, g_strFeedValue2Pass, g_str2Pass, 1},
    {3, 4, {4, -1}, 1004, 1068, 1516, g_strFeedValue3Pass, g_str3Pass, 4},
    {4, 3, {3, 6}, 1005, 1067, 1517, g_strFeedValue4Pass, g_str4Pass, 3},
    {6, 5, {5, -1}, 1008, 1071, 1518, g_strFeedValue6Pass, g_str6Pass, 5},
    {8, 7, {7, -1}, 1007, 1069, 1519, g_strFeedValue8Pass, g_str8Pass, 5},
};

// Row i starts at 24 + 28 * i, so the last one starts at 164 and ends at 186, inside the group
// boxes that end at 198.
constexpr short kRowTop = 24;
constexpr short kRowStep = 28;
constexpr short kRowHeight = 22;

DialogControl PrintButton(int i)
{
    return PUSHBUTTON(kFeedPasses[i].pszPassLabel, kFeedPasses[i].nPrintButton, 20,
                      static_cast<short>(kRowTop + i * kRowStep), 90, kRowHeight);
}

// The 5 units centre the 12-unit text beside the 22-unit buttons: (22 - 12) / 2 = 5.
DialogControl PassLabel(int i)
{
    return LTEXT(kFeedPasses[i].pszPassLabel, kFeedPasses[i].nLabel, 150,
                 static_cast<short>(kRowTop + 5 + i * kRowStep), 60, 12);
}

// The "123" is only a placeholder; RefreshValues replaces it while the dialog opens.
DialogControl ValueButton(int i)
{
    return PUSHBUTTON("123", kFeedPasses[i].nValueButton, 215, static_cast<short>(kRowTop + i * kRowStep), 60,
                      kRowHeight)
        .Dynamic();
}

const DialogTemplateRegistrar kRegisterFeedCalib({
    .id = IDD_FEED_CALIB_DLG,
    .captionText = g_strFeedCalibration,
    .cx = 300,
    .cy = 240,
    .swallowEnterEscape = true,
    .controls = {
        GROUPBOX(g_strPrint_2, IDC_FEED_PRINT_GROUP, 8, 8, 122, 190),
        GROUPBOX(g_strFeedValue, IDC_FEED_VALUE_GROUP, 138, 8, 152, 190),
        PrintButton(0), PrintButton(1), PrintButton(2), PrintButton(3), PrintButton(4), PrintButton(5),
        PassLabel(0), PassLabel(1), PassLabel(2), PassLabel(3), PassLabel(4), PassLabel(5),
        ValueButton(0), ValueButton(1), ValueButton(2), ValueButton(3), ValueButton(4), ValueButton(5),
        DEFPUSHBUTTON(g_strOk, IDOK, 70, 208, 70, 22),
        PUSHBUTTON(g_strCancel, IDCANCEL, 160, 208, 70, 22),
    },
});

// The member pointer chooses which id column is searched, so print and value buttons share one
// lookup.
template <class Member>
int PassIndexOf(UINT nID, Member member)
{
    for (int i = 0; i < kFeedCalibPasses; ++i)
        if (kFeedPasses[i].*member == nID)
            return i;
    return -1;
}

} // namespace

CFeedCalibDlg::CFeedCalibDlg(CWnd* pParent) : CDialog(IDD_FEED_CALIB_DLG, pParent)
{
}

const MessageMap* CFeedCalibDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_CONTROL_RANGE<&CFeedCalibDlg::OnBnClickedPrint>(BN_CLICKED, IDC_FIRST_PRINT, IDC_LAST_PRINT),
        ON_CONTROL_RANGE<&CFeedCalibDlg::OnBnClickedValue>(BN_CLICKED, IDC_FIRST_VALUE, IDC_LAST_VALUE),
    });
    return &map;
}

void CFeedCalibDlg::FillFrom(const int (&anFeedApplied)[kFeedModes])
{
    for (int i = 0; i < kFeedCalibPasses; ++i)
        m_nPassFeedValue[i] = anFeedApplied[kFeedPasses[i].nFillMode];
}

void CFeedCalibDlg::WriteTo(const int (&anPassValue)[kFeedCalibPasses], int (&anFeedApplied)[kFeedModes])
{
    // The -1 that fills an unused second slot is skipped, as it would index before the array.
    for (int i = 0; i < kFeedCalibPasses; ++i)
        for (int nMode : kFeedPasses[i].anWriteModes)
            if (nMode >= 0)
                anFeedApplied[nMode] = anPassValue[i];
}

// Changes the host's values directly, without waiting for OK.
void CFeedCalibDlg::ApplyFeedValues()
{
    WriteTo(m_nPassFeedValue, Host().AdjustmentTab().m_nFeedApplied);
}

BOOL CFeedCalibDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A print-tab job is running: no print from here, the values stay editable.
    if (Host().PrintTab().m_bPrintRunning == 1)
        for (const FeedPass& pass : kFeedPasses)
            GetDlgItem(pass.nPrintButton)->EnableWindow(FALSE);
    RefreshValues();
    return TRUE;
}

void CFeedCalibDlg::RefreshValues()
{
    for (int i = 0; i < kFeedCalibPasses; ++i) {
        CString strValue;
        strValue.Format("%d", m_nPassFeedValue[i]);
        SetDlgItemText(kFeedPasses[i].nValueButton, strValue);
    }
}

void CFeedCalibDlg::OnBnClickedValue(UINT nID)
{
    const int i = PassIndexOf(nID, &FeedPass::nValueButton);
    if (i < 0)
        return;
    // The key pad is given the address of this pass's entry, so the number entered lands where
    // RefreshValues and WriteTo read it.
    Host().KeyPadInput(kFeedPasses[i].pszKeyPadTitle[g_nLanguage], &m_nPassFeedValue[i], kFeedValueMin, kFeedValueMax,
                       GetDlgItem(kFeedPasses[i].nValueButton), "", 0);
}

void CFeedCalibDlg::OnBnClickedPrint(UINT nID)
{
    const int i = PassIndexOf(nID, &FeedPass::nPrintButton);
    if (i < 0)
        return;
    const FeedPass& pass = kFeedPasses[i];
    // The callback holds a reference to a row of kFeedPasses, which is static and outlives the
    // call, and uses this dialog, which must still exist when it runs.
    RunCalibPrint({
        .strTitle = CString(g_strFeed_2[g_nLanguage]) + pass.pszPassLabel[g_nLanguage],
        .nPattern = kFeedStepPattern,
        .nCalibValue = pass.nCalibValue,
        .prepare =
            [this, &pass](CCalibPrintDlg& dlg) {
                // The print's head tables carry the values on screen.
                ApplyFeedValues();
                dlg.m_nPassMode = pass.nPasses;
                dlg.m_nFeedMode = pass.nFillMode;
            },
    });
}
