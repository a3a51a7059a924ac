/*
 * Drives a page that loads one RTL file into a reader shared with the print engine and shows what
 * its header says. Opening a file goes through CheckAndLoadFile, which may run CheckRtlFile inside
 * a modal dialog, then LoadRtlHeaderInfo, which fills the reader and, from it, the texts and
 * controls. The options are kept in the reader, and the two speeds in the calibration tab, so
 * handlers write there and the page only displays them. g_bPrintFromPrintTab decides whether a
 * load may change the display, and HasWindow guards the control calls on paths that a page without
 * a window can take.
 */
#include "screens/jobs/rtl_color1_tab.h"

#include "platform/button.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "print/engine/rtl_file_check.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/job_item.h"
#include "screens/jobs/job_texts.h"
#include "screens/jobs/rtl_err_chk_dlg.h"
#include "text/texts.h"

namespace {

constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// The text is empty here because DoDataExchange fills these lines from the m_str members.
DialogControl InfoText(UINT nID, short y)
{
    return LTEXT("", nID, 12, y, 266, 10).Dynamic();
}

const PageTemplateRegistrar kRegisterRtlColor1Tab({
    .id = IDD_RTL_COLOR1_TAB,
    .cx = 290,
    .cy = 212,
    .controls = {
        EDITTEXT(IDC_RTL_FILE_PATH, 5, 5, 222, 14, ES_READONLY | ES_AUTOHSCROLL),
        PUSHBUTTON(g_strOpen, IDC_RTL_OPEN, 231, 3, 54, 18),
        GROUPBOX(g_strRtlFileInformation, 1401, 5, 24, 280, 62),
        InfoText(IDC_RTL_WIDTH, 36),
        InfoText(IDC_RTL_HEIGHT, 48),
        InfoText(IDC_RTL_QUALITY, 60),
        InfoText(IDC_RTL_INTERLEAVE, 72),
        // The preview, centred in a box a little larger than its 224 x 150 pixels.
        GROUPBOX(g_strImage, 1162, 5, 89, 162, 101),
        CONTROL("", IDC_RTL_IMAGE, ControlClass::Static, SS_BITMAP | SS_CENTERIMAGE, 10, 100, 152, 86),
        LTEXT(g_strCSpeed, 1171, 174, 92, 106, 10),
        PUSHBUTTON("", IDC_RTL_C_SPEED, 174, 103, 62, 16).Dynamic(),
        LTEXT("[Hz]", IDC_STATIC, 240, 106, 44, 10).Kept(),
        LTEXT(g_strFSpeed, 1172, 174, 124, 106, 10),
        PUSHBUTTON("", IDC_RTL_F_SPEED, 174, 135, 62, 16).Dynamic(),
        LTEXT("[mm/s]", IDC_STATIC, 240, 138, 44, 10).Kept(),
        LTEXT(g_strDirection, 1173, 174, 156, 106, 10),
        PUSHBUTTON("", IDC_RTL_DIRECTION, 174, 167, 62, 16).Dynamic(),
        CONTROL(g_strDoubleStrike, IDC_RTL_DOUBLE_STRIKE, ControlClass::Button, kCheckBox, 5, 195, 94, 12),
        CONTROL(g_strHoriMirror, IDC_RTL_HORI_MIRROR, ControlClass::Button, kCheckBox, 102, 195, 88, 12),
        CONTROL(g_strVertMirror, IDC_RTL_VERT_MIRROR, ControlClass::Button, kCheckBox, 193, 195, 92, 12),
    },
});

// What the operator may use in each print state: Open; C-Speed and F-Speed; Direction; Double
// Strike and the mirrors.
enum PageControl : signed char { kOff = 0, kOn = 1, kKeep = -1 };
// kKeep leaves a control as the previous state set it: going from printing (2) to paused (3),
// Direction stays disabled while the two speeds become usable again.
struct PrintStateRow {
    int nState;
    PageControl open, speeds, direction, options;
};
// clang-format off
constexpr PrintStateRow kPrintStates[] = {
    {0, kOff, kOff, kOff, kOff},
    {1, kOn, kOn, kOn, kOn},
    {2, kOff, kOff, kOff, kOff},
    {3, kOff, kOn, kKeep, kOff},
    {4, kOn, kOn, kOn, kOn},
};
// clang-format on

} // namespace

// Both arguments are held as references, so the print tab and the reader must outlive the page.
CRtlColor1Tab::CRtlColor1Tab(CPrintTab& printTab, CRipFile& ripFile)
    : CDialog(IDD_RTL_COLOR1_TAB), m_ripFile(ripFile), m_printTab(printTab)
{
}

CRtlColor1Tab::~CRtlColor1Tab() = default;

const MessageMap* CRtlColor1Tab::GetMessageMap() const
{
    // Built once, at the first call, and shared by the pages of this class; the base class's
    // entries stay in it.
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedOpen>(IDC_RTL_OPEN),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedCSpeed>(IDC_RTL_C_SPEED),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedFSpeed>(IDC_RTL_F_SPEED),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedDirection>(IDC_RTL_DIRECTION),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedDoubleStrike>(IDC_RTL_DOUBLE_STRIKE),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedHoriMirror>(IDC_RTL_HORI_MIRROR),
        ON_BN_CLICKED<&CRtlColor1Tab::OnBnClickedVertMirror>(IDC_RTL_VERT_MIRROR),
    });
    return &map;
}

void CRtlColor1Tab::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The edit is bound as a control as well as exchanged as text, because ShowFileName needs its
    // selection calls.
    DDX_Control(pDX, IDC_RTL_FILE_PATH, m_editFilePath);
    DDX_Text(pDX, IDC_RTL_FILE_PATH, m_strFilePath);
    DDX_Text(pDX, IDC_RTL_WIDTH, m_strWidth);
    DDX_Text(pDX, IDC_RTL_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_RTL_QUALITY, m_strQuality);
    DDX_Text(pDX, IDC_RTL_INTERLEAVE, m_strInterleave);
    DDX_Control(pDX, IDC_RTL_IMAGE, m_stcImage);
}

void CRtlColor1Tab::OnDestroy()
{
    // The picture is taken off before the base class handles the destruction of the window.
    m_preview.Clear(m_stcImage);
    CDialog::OnDestroy();
}

bool CRtlColor1Tab::HasWindow() const
{
    return GetSafeHwnd() != nullptr;
}

// ---- the file ----

void CRtlColor1Tab::OnBnClickedOpen()
{
    CFileDialog dlg(TRUE, "rtl", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                    "rtl files(*.rtl,*.bmp)|*.rtl;*.bmp|All fIles(*.*)|*.*||", this);
    // The jobs lie in the job folder, wherever the console was started.
    dlg.m_ofn.lpstrInitialDir = kJobFolder;
    // Cancel leaves the page, the reader and the print source flag untouched.
    if (dlg.DoModal() != IDOK)
        return;
    m_strFilePath = dlg.GetPathName();
    // Picking the preview bitmap opens the job file of the same name.
    if (dlg.GetFileExt().CompareNoCase("bmp") == 0) {
        // Cuts the four characters of ".bmp": "job.bmp" has 7, keeps 3 and becomes "job.rtl". The
        // file dialog has only checked that the bitmap exists; a missing .rtl is reported when the
        // reader opens it.
        const int nKeep = m_strFilePath.GetLength() - 4;
        m_strFilePath = m_strFilePath.Left(nKeep > 0 ? nKeep : 0) + ".rtl";
    }
    // The new path must reach the edit control first: ShowFileName begins with UpdateData(TRUE),
    // which would otherwise overwrite m_strFilePath with the old text.
    UpdateData(FALSE);
    ShowFileName();
    // Set before the load, since the preview, the option controls and the file name are shown only
    // under this flag.
    g_bPrintFromPrintTab = 1;
    if (CheckAndLoadFile() == 0)
        m_printTab.EnableStart(TRUE);
}

void CRtlColor1Tab::ShowFileName()
{
    if (!HasWindow())
        return;
    UpdateData(TRUE);
    // Selecting the whole text makes ReplaceSel replace it instead of inserting, and leaves the
    // caret at the end.
    m_editFilePath.SetSel(0, -1);
    m_editFilePath.ReplaceSel(m_strFilePath);
    m_editFilePath.SetFocus();
    // The name after the last backslash scrolled into view; without one the caret stays at the end.
    const int nSlash = m_strFilePath.ReverseFind('\\');
    // For "D:\jobs\a.rtl" the last backslash is at index 7, so the selection runs from 8 to the
    // end.
    if (nSlash >= 0)
        m_editFilePath.SetSel(nSlash + 1, -1);
}

int CRtlColor1Tab::CheckAndLoadFile()
{
    // The check reads and closes the first page's reader. The second page is loaded only for a
    // two-layer job after the first passed on the same file, so checking again would only
    // close the reader that band engine A is about to print from.
    if (m_printTab.IsRtlErrorCheckOn() && this == &m_printTab.m_rtlPageC1A) {
        // DoModal runs the check: the dialog's timer calls back into this page's CheckRtlFile.
        CRtlErrChkDlg dlg(m_printTab.m_rtlPageC1A);
        dlg.m_strStatus = g_strWaitColorRtlFileError[g_nLanguage];
        if (dlg.DoModal() != IDOK) {
            // Only -1 means a bad file; -2 and 0 both come from Cancel, during the check or before
            // it began.
            AfxMessageBox((dlg.m_nResult == -1 ? g_strColorRtlFileError : g_strRtlErrorCheckCanceled)[g_nLanguage],
                          MB_OK);
            RefreshTexts();
            return -1;
        }
    }
    // The 0 lets the file's own direction and interleave replace those of the file before.
    if (LoadRtlHeaderInfo(0) != 0) {
        RefreshTexts();
        return -1;
    }
    if (g_bPrintFromPrintTab == 1)
        ShowFileName();
    return 0;
}

int CRtlColor1Tab::LoadRtlHeaderInfo(int bKeepOptions)
{
    // The preview goes up before the reader has accepted the file, so a caller that gets -1 has to
    // call RefreshTexts to take it down again.
    ShowPreview(true);
    m_ripFile.m_strFilePath = m_strFilePath;
    // The reader keeps what it opened after a failure; its next open or its end closes it.
    if (m_ripFile.Open() != 0) {
        AfxMessageBox(g_strCanNotOpenRtlFile[g_nLanguage], MB_OK);
        return -1;
    }
    // The header read clears Double Strike; a start keeps what the operator ticked.
    const int nDoubleStrike = m_ripFile.m_nDoubleStrike;
    if (m_ripFile.DeviceHeader(bKeepOptions ? TRUE : FALSE) != 0) {
        AfxMessageBox(g_strColor1RtlFileError[g_nLanguage], MB_OK);
        return -1;
    }
    if (bKeepOptions)
        m_ripFile.m_nDoubleStrike = nDoubleStrike;
    // Built before the early return below, so the text members match the reader even when nothing
    // is displayed.
    FormatFileInformation();

    // A job of the job list loads its file here without changing what the page shows.
    if (g_bPrintFromPrintTab != 1 || !HasWindow())
        return 0;
    ShowDirection(m_ripFile.m_nPrintDir);
    // Double Strike is either 3 (on) or 0 (off); another value is brought to 0 so that the box and
    // the reader agree.
    if (m_ripFile.m_nDoubleStrike != 3)
        m_ripFile.m_nDoubleStrike = 0;
    CheckDlgButton(IDC_RTL_DOUBLE_STRIKE, m_ripFile.m_nDoubleStrike == 3 ? BST_CHECKED : BST_UNCHECKED);
    if (!bKeepOptions) {
        // A file just opened brings its interleave; a start prints the operator's choice.
        m_printTab.ShowInterleave(m_ripFile.m_nRasterParamM);
        // Read back from the boxes that ShowInterleave has just set, so the order of these two
        // calls matters.
        Host().PrintJob().m_nRtlInterleave = m_printTab.InterleaveOfBoxes();
    }
    UpdateData(FALSE);
    return 0;
}

// Needs a reader whose header has been read; any non-zero raster parameter M counts as interleave.
void CRtlColor1Tab::FormatFileInformation()
{
    m_strWidth = Formatted(g_strWidthMm[g_nLanguage], m_ripFile.m_dWidthMm);
    m_strHeight = Formatted(g_strHeightMm[g_nLanguage], m_ripFile.m_dLengthMm);
    m_strQuality.Format(g_strQuality[g_nLanguage],
                        m_ripFile.m_strResolutionName[m_ripFile.GetResolutionIndex()].GetString());
    m_strInterleave = (m_ripFile.m_nRasterParamM != 0 ? g_strInterleaveYes : g_strInterleaveNo)[g_nLanguage];
}

// Works from the reader's fields and the stored preview path without opening the file again, as
// the reader is in use by the print.
void CRtlColor1Tab::ShowPrintedFile(int nState)
{
    if (!HasWindow())
        return;
    FormatFileInformation();
    UpdateData(FALSE);
    if (!m_strPreviewFile.IsEmpty())
        m_preview.Show(m_stcImage, m_strPreviewFile);
    UpdatePrintFreqSpeedTexts();
    ShowDirection(g_printTab.m_ripFileC1A.m_nPrintDir);
    CheckDlgButton(IDC_RTL_DOUBLE_STRIKE, m_ripFile.m_nDoubleStrike == 3 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RTL_HORI_MIRROR, m_ripFile.m_bHoriMirror != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RTL_VERT_MIRROR, m_ripFile.m_bVertMirror != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetPrintState(nState);
}

void CRtlColor1Tab::RefreshTexts()
{
    // Emptied before ShowPreview, which copies the path: unless that call returns at once,
    // m_strPreviewFile becomes empty too and ShowPrintedFile has no old picture to bring back.
    m_strFilePath.Empty();
    m_strWidth = g_strWidthMmNone[g_nLanguage];
    m_strHeight = g_strHeightMmNone[g_nLanguage];
    m_strQuality = g_strQualityNone[g_nLanguage];
    m_strInterleave = g_strInterleaveNone[g_nLanguage];
    ShowPreview(false);
    if (!HasWindow())
        return;
    UpdatePrintFreqSpeedTexts();
    ShowDirection(g_printTab.m_ripFileC1A.m_nPrintDir);
    if (g_bPrintFromPrintTab == 1)
        UpdateData(FALSE);
}

void CRtlColor1Tab::UpdatePrintFreqSpeedTexts()
{
    if (!HasWindow())
        return;
    const CalibrationTabValues& calib = Host().CalibrationTab();
    SetDlgItemText(IDC_RTL_C_SPEED, Formatted("%d", calib.m_nCalibPrintFreq));
    SetDlgItemText(IDC_RTL_F_SPEED, Formatted("%d", calib.m_nCalibFeedSpeed));
}

// 1 is one-way printing; any other value is shown as both ways.
void CRtlColor1Tab::ShowDirection(int nDirection)
{
    SetDlgItemText(IDC_RTL_DIRECTION, (nDirection == 1 ? g_strUni : g_strBi)[g_nLanguage]);
}

// ---- the preview ----

void CRtlColor1Tab::ShowPreview(bool bShow)
{
    // Only 0 stops the preview, whereas LoadRtlHeaderInfo updates the controls only for exactly 1,
    // so the two tests are not interchangeable.
    if (g_bPrintFromPrintTab == 0)
        return;
    m_strPreviewFile = m_strFilePath;
    CImageViewDlg& view = m_printTab.m_dlgImageView;
    // The image view's first pane gets the same file even when this page has no window.
    view.m_strPanePath[0] = m_strPreviewFile;
    view.m_bPaneShow[0] = bShow ? 1 : 0;
    if (!HasWindow())
        return;
    if (bShow)
        m_preview.Show(m_stcImage, m_strPreviewFile);
    else
        m_preview.Clear(m_stcImage);
}

// ---- the whole-file check ----

int CRtlColor1Tab::CheckRtlFile()
{
    m_ripFile.m_strFilePath = m_strFilePath;
    if (m_ripFile.Open() != 0)
        return -1;
    // One window message every 100 lines, so that Cancel comes through.
    const int nResult = CheckRtlStream(m_ripFile, PumpPrintScreensMessage, g_printTab.m_bRtlCheckCancel);
    // Closed after any result; the load that follows a passed check opens the file anew.
    m_ripFile.Close();
    return nResult;
}

// ---- the options ----

void CRtlColor1Tab::SetPrintState(int nState)
{
    for (const PrintStateRow& row : kPrintStates) {
        if (row.nState != nState)
            continue;
        // Does nothing for kKeep or without a window, so SetPrintState may be called on a page
        // that was never created.
        const auto enable = [this](UINT nID, PageControl c) {
            if (c != kKeep && HasWindow())
                GetDlgItem(static_cast<int>(nID))->EnableWindow(c == kOn ? TRUE : FALSE);
        };
        enable(IDC_RTL_OPEN, row.open);
        enable(IDC_RTL_C_SPEED, row.speeds);
        enable(IDC_RTL_F_SPEED, row.speeds);
        enable(IDC_RTL_DIRECTION, row.direction);
        enable(IDC_RTL_DOUBLE_STRIKE, row.options);
        enable(IDC_RTL_HORI_MIRROR, row.options);
        enable(IDC_RTL_VERT_MIRROR, row.options);
    }
}

void CRtlColor1Tab::OnBnClickedCSpeed()
{
    // The key pad gets the address of the calibration tab's own value; the page holds no copy and
    // takes its text from there again afterwards.
    Host().KeyPadInput(g_strCarriageSpeed[g_nLanguage], &Host().CalibrationTab().m_nCalibPrintFreq, 1000, 30000,
                       GetDlgItem(IDC_RTL_C_SPEED), "[Hz]", 0);
    UpdatePrintFreqSpeedTexts();
}

void CRtlColor1Tab::OnBnClickedFSpeed()
{
    Host().KeyPadInput(g_strFeedSpeed[g_nLanguage], &Host().CalibrationTab().m_nCalibFeedSpeed, 10, 300,
                       GetDlgItem(IDC_RTL_F_SPEED), "[mm/sec]", 0);
    UpdatePrintFreqSpeedTexts();
}

void CRtlColor1Tab::OnBnClickedDirection()
{
    CString strCaption;
    GetDlgItemText(IDC_RTL_DIRECTION, strCaption);
    // The button's caption is the state that gets toggled: "uni" in the current language gives 0,
    // anything else gives 1. The caption must therefore be redrawn when the language changes,
    // before the next click.
    const int nDirection = strCaption == g_strUni[g_nLanguage] ? 0 : 1;
    // Goes to the first page's reader, the same one RefreshTexts and ShowPrintedFile take the
    // direction from.
    g_printTab.m_ripFileC1A.m_nPrintDir = nDirection;
    ShowDirection(nDirection);
}

void CRtlColor1Tab::OnBnClickedDoubleStrike()
{
    m_ripFile.m_nDoubleStrike = IsDlgButtonChecked(IDC_RTL_DOUBLE_STRIKE) ? 3 : 0;
}

void CRtlColor1Tab::OnBnClickedHoriMirror()
{
    // Kept only in the reader; ShowPrintedFile ticks the mirror boxes of a rebuilt page from these
    // fields.
    m_ripFile.m_bHoriMirror = IsDlgButtonChecked(IDC_RTL_HORI_MIRROR) ? 1 : 0;
}

void CRtlColor1Tab::OnBnClickedVertMirror()
{
    m_ripFile.m_bVertMirror = IsDlgButtonChecked(IDC_RTL_VERT_MIRROR) ? 1 : 0;
}
