/*
 * Shows two rows of colour buttons and prints the one-colour pattern that belongs to the pressed
 * button. A click handler turns the button id into a colour index, stores it in the held print
 * dialog and picks pattern and title by row and by m_bInterleave. Print then makes the start
 * check, fills in the rest and runs that dialog. The interleave flag and the title have to be set
 * before DoModal.
 */
#include "screens/calibration/bidir_full_size_dlg.h"

#include "screens/calibration/calib_print_setup.h"

#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

#include <utility>
#include <vector>

namespace {

constexpr UINT IDC_BIDIR_GROUP = 1408;
constexpr UINT IDC_HORI_GROUP = 1409;
constexpr UINT IDC_BIDIR_ROW_FIRST = 1304; // the single-head-row buttons, never shown
constexpr UINT IDC_HORI_ROW_FIRST = 1320;
constexpr int kColors = 8;
constexpr int kSixthColor = 5;

constexpr const char* kColorLetters[kColors] = {"Y", "R", "O", "M", "K", "B", "Gy", "C"};
constexpr const char* kHeadRows[kColors] = {"LC1L", "LC1R", "LM1L", "LM1R", "W1L", "W1R", "W2L", "W2R"};

// The patterns of the two kinds, normal and interleave, and their titles.
struct FullSizeKind {
    // Index 0 is normal and 1 is interleave, in both arrays.
    int anPattern[2];
    const char* apszTitle[2];
};
constexpr FullSizeKind kBidirKind{{15, 20}, {"Bidir - Normal - ", "Bidir - Interleave - "}};
constexpr FullSizeKind kHoriKind{{23, 24}, {"Hori - Normal - ", "Hori - Interleave - "}};

constexpr short kButtonWidth = 40;
constexpr short kButtonHeight = 22;

// Buttons stand 44 units apart: i = 7 gives x = 12 + 7 * 44 = 320 and a right edge of 360, inside
// the group's edge at 367. Only the sixth is marked Dynamic, since its letter is set at run time.
DialogControl ColorButton(UINT nFirst, int i, short y)
{
    DialogControl c = PUSHBUTTON(kColorLetters[i], nFirst + static_cast<UINT>(i),
                                 static_cast<short>(12 + i * (kButtonWidth + 4)), y, kButtonWidth, kButtonHeight);
    return i == kSixthColor ? c.Dynamic() : c.Kept();
}

DialogControl HeadRowButton(UINT nFirst, int i, short y)
{
    return PUSHBUTTON(kHeadRows[i], nFirst + static_cast<UINT>(i), static_cast<short>(12 + i * (kButtonWidth + 4)), y,
                      kButtonWidth, kButtonHeight)
        .Kept();
}

// The index pack expands each row call into eight controls inside the one initialiser list, so the
// list keeps the order written here: group, colours, head rows, then the next group.
template <std::size_t... I>
std::vector<DialogControl> ColorRows(std::index_sequence<I...>)
{
    return {
        GROUPBOX("1 Color Bidir - 600 DPI", IDC_BIDIR_GROUP, 5, 5, 362, 64).Kept(),
        ColorButton(IDC_BIDIR_COLOR_FIRST, static_cast<int>(I), 18)...,
        HeadRowButton(IDC_BIDIR_ROW_FIRST, static_cast<int>(I), 42)...,
        GROUPBOX("1 Color Horizontal - 600 DPI", IDC_HORI_GROUP, 5, 74, 362, 64).Kept(),
        ColorButton(IDC_HORI_COLOR_FIRST, static_cast<int>(I), 87)...,
        HeadRowButton(IDC_HORI_ROW_FIRST, static_cast<int>(I), 111)...,
        DEFPUSHBUTTON(g_strOk, IDOK, 110, 146, 70, 22),
        PUSHBUTTON(g_strCancel, IDCANCEL, 192, 146, 70, 22),
    };
}

const DialogTemplateRegistrar kRegisterBidirFullSize({
    .id = IDD_BIDIR_FULL_SIZE_DLG,
    .captionText = kDynamicCaption,
    .cx = 372,
    .cy = 176,
    .swallowEnterEscape = true,
    .controls = ColorRows(std::make_index_sequence<kColors>{}),
});

// The sixth colour reads "V" when the ink kind is 1. Button text and print name both come from
// here, so they agree.
const char* ColorLetter(int i)
{
    return i == kSixthColor && Host().ShipTab().m_nKindOfInk == 1 ? "V" : kColorLetters[i];
}

} // namespace

CBidirFullSizeDlg::CBidirFullSizeDlg(CWnd* pParent) : CDialog(IDD_BIDIR_FULL_SIZE_DLG, pParent)
{
}

const MessageMap* CBidirFullSizeDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // Each range covers eight consecutive ids, and its handler works out the colour from the
        // id it receives.
        ON_CONTROL_RANGE<&CBidirFullSizeDlg::OnBnClickedBidirColor>(BN_CLICKED, IDC_BIDIR_COLOR_FIRST,
                                                                    IDC_BIDIR_COLOR_FIRST + kColors - 1),
        ON_CONTROL_RANGE<&CBidirFullSizeDlg::OnBnClickedHoriColor>(BN_CLICKED, IDC_HORI_COLOR_FIRST,
                                                                   IDC_HORI_COLOR_FIRST + kColors - 1),
    });
    return &map;
}

BOOL CBidirFullSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The head-row buttons are part of the template, so they exist by now and have to be hidden
    // one by one.
    for (UINT i = 0; i < kColors; ++i) {
        GetDlgItem(IDC_BIDIR_ROW_FIRST + i)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_HORI_ROW_FIRST + i)->ShowWindow(SW_HIDE);
    }
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_BIDIR_COLOR_FIRST + kSixthColor, ColorLetter(kSixthColor));
    SetDlgItemText(IDC_HORI_COLOR_FIRST + kSixthColor, ColorLetter(kSixthColor));
    return TRUE;
}

void CBidirFullSizeDlg::Print(int nPattern, const char* pszTitlePrefix, int nColor)
{
    // A nonzero result ends the attempt before the shared calibration value, the name or the
    // pattern is changed. The colour index has already been stored by the click handler.
    if (CheckPrintMayStart() != 0)
        return;
    // The 600 dpi normal compensation set, for the interleave patterns too.
    Host().ShipTab().m_nCalibValue = 0;
    m_dlgCalibPrint.m_strPatternName = CString(pszTitlePrefix) + ColorLetter(nColor);
    m_dlgCalibPrint.m_nPattern = nPattern;
    m_dlgCalibPrint.DoModal();
}

// With interleave set, id 1298 gives i = 2 and k = 1: pattern 20, named "Bidir - Interleave - O".
void CBidirFullSizeDlg::OnBnClickedBidirColor(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_BIDIR_COLOR_FIRST);
    const int k = m_bInterleave != 0 ? 1 : 0;
    m_dlgCalibPrint.m_nBidirColor = i;
    Print(kBidirKind.anPattern[k], kBidirKind.apszTitle[k], i);
}

void CBidirFullSizeDlg::OnBnClickedHoriColor(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_HORI_COLOR_FIRST);
    // Any nonzero flag selects index 1, so the value is never used as an index itself.
    const int k = m_bInterleave != 0 ? 1 : 0;
    m_dlgCalibPrint.m_nHoriColor = i;
    Print(kHoriKind.anPattern[k], kHoriKind.apszTitle[k], i);
}

void RunBidirFullSizeTest(int bInterleave)
{
    CBidirFullSizeDlg dlg;
    // OnInitDialog reads the title while DoModal runs, so both members are filled in first.
    dlg.m_bInterleave = bInterleave;
    dlg.m_strTitle = bInterleave ? "600 DPI Interleave - Bidir, Horizontal" : "600 DPI Normal - Bidir, Horizontal";
    dlg.DoModal();
}
