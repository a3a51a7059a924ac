#include "screens/jobs/test_print_tab.h"

#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_setup.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "print/engine/print_screens.h"
#include "screens/head/head_gap_entry.h"
#include "screens/host/program_settings.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/print_tab.h"
#include "screens/input/select_choices.h"
#include "units/unit_conversion.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// The value rows: label, button and unit, one row under the other.
constexpr int kLabelX = 180;
constexpr int kButtonX = 262;
constexpr int kUnitX = 380;
constexpr int kRowTop = 14;
constexpr int kRowPitch = 26;

constexpr int RowY(int nRow)
{
    return kRowTop + kRowPitch * nRow;
}

const PageTemplateRegistrar kRegisterTestPrintTab({
    .id = IDD_TEST_PRINT_TAB,
    .controls = {
        GROUPBOX("Color Select", IDC_STATIC, 10, 6, 150, 222).Kept(),
        CONTROL("K (Black)", IDC_TEST_COLOR_K, ControlClass::Button, kCheckBox, 22, 22, 126, 14).Kept(),
        CONTROL("C (Cyan)", IDC_TEST_COLOR_K + 1, ControlClass::Button, kCheckBox, 22, 48, 126, 14).Kept(),
        CONTROL("M (Magenta)", IDC_TEST_COLOR_K + 2, ControlClass::Button, kCheckBox, 22, 74, 126, 14).Kept(),
        CONTROL("Y (Yellow)", IDC_TEST_COLOR_K + 3, ControlClass::Button, kCheckBox, 22, 100, 126, 14).Kept(),
        CONTROL("R (Red)", IDC_TEST_COLOR_K + 4, ControlClass::Button, kCheckBox, 22, 126, 126, 14).Kept(),
        CONTROL("O (Orange)", IDC_TEST_COLOR_O, ControlClass::Button, kCheckBox, 22, 152, 126, 14).Dynamic(),
        CONTROL("B (Blue)", IDC_TEST_COLOR_B, ControlClass::Button, kCheckBox, 22, 178, 126, 14).Dynamic(),
        CONTROL("Gy (Gray)", IDC_TEST_COLOR_K + 7, ControlClass::Button, kCheckBox, 22, 204, 126, 14).Kept(),
        LTEXT("Drop", 1710, kLabelX, RowY(0) + 4, 80, 10).Kept(),
        PUSHBUTTON("1 Drop", IDC_TEST_DROP, kButtonX, RowY(0), 112, 20).Dynamic(),
        LTEXT("Main Scan", 1711, kLabelX, RowY(1) + 4, 80, 10).Kept(),
        PUSHBUTTON("600 DPI", IDC_TEST_MAIN_SCAN, kButtonX, RowY(1), 112, 20).Dynamic(),
        LTEXT("Sub Scan", 1712, kLabelX, RowY(2) + 4, 80, 10).Kept(),
        PUSHBUTTON("300 DPI", IDC_TEST_SUB_SCAN, kButtonX, RowY(2), 112, 20).Dynamic(),
        LTEXT("Direction", 1503, kLabelX, RowY(3) + 4, 80, 10).Kept(),
        PUSHBUTTON("Bidir.", IDC_TEST_DIRECTION, kButtonX, RowY(3), 112, 20).Dynamic(),
        LTEXT("Print Width", 1713, kLabelX, RowY(4) + 4, 80, 10).Kept(),
        PUSHBUTTON("100", IDC_TEST_PRINT_WIDTH, kButtonX, RowY(4), 112, 20).Dynamic(),
        LTEXT("mm", IDC_TEST_WIDTH_UNIT, kUnitX, RowY(4) + 4, 30, 10).Dynamic(),
        LTEXT("Print Length", 1714, kLabelX, RowY(5) + 4, 80, 10).Kept(),
        PUSHBUTTON("100", IDC_TEST_PRINT_LENGTH, kButtonX, RowY(5), 112, 20).Dynamic(),
        LTEXT("mm", IDC_TEST_LENGTH_UNIT, kUnitX, RowY(5) + 4, 30, 10).Dynamic(),
        LTEXT("Right Margin", 1398, kLabelX, RowY(6) + 4, 80, 10).Kept(),
        PUSHBUTTON("100", IDC_TEST_RIGHT_MARGIN, kButtonX, RowY(6), 112, 20).Dynamic(),
        LTEXT("mm", IDC_TEST_MARGIN_UNIT, kUnitX, RowY(6) + 4, 30, 10).Dynamic(),
        PUSHBUTTON("Print - Color Bar", IDC_TEST_PRINT_COLOR_BAR, 180, 240, 150, 36).Kept(),
        PUSHBUTTON("Print - Full Color", IDC_TEST_PRINT_FULL_COLOR, 340, 240, 150, 36).Kept(),
    },
});

const char* const kMainScanTexts[] = {"600 DPI", "600 DPI - I/L"};

// The resolution code and interleave flag of each main-scan and sub-scan choice.
struct ScanChoice {
    int nResolutionCode;
    int bInterleave;
};
constexpr ScanChoice kScanChoices[2][6] = {
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
    {{0, 1}, {0, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}},
};

// Dots per inch along the feed of each resolution code; across it is always 600.
constexpr int kDpiAcross = 600;
constexpr int kDpiAlong[] = {600, 1200, 1800};

// The fill byte of each drop size: every 2-bit pixel takes the size.
constexpr BYTE kDropFill[] = {0x00, 0x55, 0xAA, 0xFF};

// The line buffer that each plane of a raster line comes from: the file's plane order is
// C, M, Y, K, R, O, B, Gy, the buffers' K, C, M, Y, R, O, B, Gy.
constexpr int kPlaneBuffer[kTestPrintColors] = {1, 2, 3, 0, 4, 5, 6, 7};

constexpr int kMaxWidthMm = 1850;

// The lengths the key pads enter, in whole millimetres with their limits; in inches the pad
// takes hundredths, converted both ways to nearest.
struct LengthPad {
    UINT nButton;
    const char* pszTitle;
    int CTestPrintTab::*pMember;
    int nMinMm;
    int (*pfnMaxMm)(const CTestPrintTab& tab);
};
const LengthPad kLengthPads[] = {
    {IDC_TEST_PRINT_WIDTH, "Print Width", &CTestPrintTab::m_nPrintWidth, 10,
     [](const CTestPrintTab& tab) { return kMaxWidthMm - tab.m_nRightMargin; }},
    {IDC_TEST_PRINT_LENGTH, "Print Length", &CTestPrintTab::m_nPrintLength, 10,
     [](const CTestPrintTab&) { return 500000; }},
    {IDC_TEST_RIGHT_MARGIN, "Right Margin", &CTestPrintTab::m_nRightMargin, 0,
     [](const CTestPrintTab& tab) { return kMaxWidthMm - tab.m_nPrintWidth; }},
};

CString LengthText(int nMillimetres)
{
    CString s;
    if (g_nUnitSystem == 1)
        s.Format("%.2lf", MillimeterToInch(nMillimetres));
    else
        s.Format("%d", nMillimetres);
    return s;
}

void ShowMessage(const char* pszText)
{
    AfxMessageBox(pszText, MB_OK);
}

} // namespace

CTestPrintTab::CTestPrintTab(CWnd* pParent) : CScreenPage(IDD_TEST_PRINT_TAB, pParent)
{
}

CTestPrintTab::~CTestPrintTab()
{
    CloseTestFile();
    FreeLineBuffers();
}

const MessageMap* CTestPrintTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedDrop>(IDC_TEST_DROP),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedMainScan>(IDC_TEST_MAIN_SCAN),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedSubScan>(IDC_TEST_SUB_SCAN),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedDirection>(IDC_TEST_DIRECTION),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedPrintWidth>(IDC_TEST_PRINT_WIDTH),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedPrintLength>(IDC_TEST_PRINT_LENGTH),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedRightMargin>(IDC_TEST_RIGHT_MARGIN),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedPrintColorBar>(IDC_TEST_PRINT_COLOR_BAR),
        ON_BN_CLICKED<&CTestPrintTab::OnBnClickedPrintFullColor>(IDC_TEST_PRINT_FULL_COLOR),
        ON_CONTROL_RANGE<&CTestPrintTab::OnBnClickedColorBox>(BN_CLICKED, IDC_TEST_COLOR_K,
                                                              IDC_TEST_COLOR_K + kTestPrintColors - 1),
    });
    return &map;
}

BOOL CTestPrintTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    m_fpTestFile = nullptr;
    m_strTestFile = "D:\\PX-7362\\TestPrint.rtl";
    for (BYTE*& p : m_pLineBuf)
        p = nullptr;
    return TRUE;
}

void CTestPrintTab::OnDestroy()
{
    CScreenPage::OnDestroy();
    CloseTestFile();
    FreeLineBuffers();
}

void CTestPrintTab::OnTabActivated()
{
    RefreshValues();
}

// ---- the values ----

void CTestPrintTab::RefreshValues()
{
    CString s;
    s.Format("%d", m_nDrop);
    SetDlgItemText(IDC_TEST_DROP, s);
    SetDlgItemText(IDC_TEST_MAIN_SCAN, kMainScanTexts[m_nMainScan == 1 ? 1 : 0]);
    SetDlgItemText(IDC_TEST_SUB_SCAN, kDpiModeChoices[m_nSubScan >= 0 && m_nSubScan < 6 ? m_nSubScan : 0]);
    SetDlgItemText(IDC_TEST_DIRECTION, m_nDirection == 0 ? "Bidir." : "Single");
    SetDlgItemText(IDC_TEST_PRINT_WIDTH, LengthText(m_nPrintWidth));
    SetDlgItemText(IDC_TEST_PRINT_LENGTH, LengthText(m_nPrintLength));
    SetDlgItemText(IDC_TEST_RIGHT_MARGIN, LengthText(m_nRightMargin));
    SetDlgItemText(IDC_TEST_COLOR_O, "O (Orange)");
    SetDlgItemText(IDC_TEST_COLOR_B, Host().ShipTab().m_nKindOfInk == 1 ? "V (Violet)" : "B (Blue)");
    const char* pszUnit = g_nUnitSystem == 1 ? "Inch" : "mm";
    SetDlgItemText(IDC_TEST_WIDTH_UNIT, pszUnit);
    SetDlgItemText(IDC_TEST_LENGTH_UNIT, pszUnit);
    SetDlgItemText(IDC_TEST_MARGIN_UNIT, pszUnit);
}

void CTestPrintTab::OnBnClickedDrop()
{
    Host().KeyPadInput("Drop", &m_nDrop, 1, 3, GetDlgItem(IDC_TEST_DROP), "", 0);
}

void CTestPrintTab::OnBnClickedMainScan()
{
    CSelect2Dlg dlg;
    dlg.m_strTitle = "Main Scan Adjustment";
    FillDpiModeChoices(dlg);
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 2)
        m_nMainScan = dlg.m_nSelect;
    RefreshValues();
}

void CTestPrintTab::OnBnClickedSubScan()
{
    CSelect6Dlg dlg;
    dlg.m_strTitle = "Feed Adjustment";
    FillDpiModeChoices(dlg);
    if (dlg.DoModal() == IDOK && dlg.m_nSelect >= 0 && dlg.m_nSelect < 6)
        m_nSubScan = dlg.m_nSelect;
    RefreshValues();
}

void CTestPrintTab::OnBnClickedDirection()
{
    m_nDirection = m_nDirection == 0 ? 1 : 0;
    RefreshValues();
}

void CTestPrintTab::OnBnClickedPrintWidth()
{
    EnterLength(IDC_TEST_PRINT_WIDTH);
}

void CTestPrintTab::OnBnClickedPrintLength()
{
    EnterLength(IDC_TEST_PRINT_LENGTH);
}

void CTestPrintTab::OnBnClickedRightMargin()
{
    EnterLength(IDC_TEST_RIGHT_MARGIN);
}

void CTestPrintTab::EnterLength(UINT nButton)
{
    for (const LengthPad& pad : kLengthPads)
        if (pad.nButton == nButton)
            EnterLengthOnKeyPad(pad.pszTitle, &(this->*pad.pMember), pad.nMinMm, pad.pfnMaxMm(*this),
                                GetDlgItem(static_cast<int>(nButton)), 0, g_nUnitSystem == 1, kInchPadMillimetres);
    RefreshValues();
}

void CTestPrintTab::OnBnClickedColorBox(UINT)
{
    // The boxes tick themselves; their states are read when a print starts.
}

void CTestPrintTab::ReadPrintSelection()
{
    for (int i = 0; i < kTestPrintColors; ++i)
        m_bColorSelect[i] = IsDlgButtonChecked(static_cast<int>(IDC_TEST_COLOR_K) + i) == BST_CHECKED ? 1 : 0;
    const ScanChoice& choice
        = kScanChoices[m_nMainScan == 1 ? 1 : 0][m_nSubScan >= 0 && m_nSubScan < 6 ? m_nSubScan : 0];
    m_nResolutionCode = choice.nResolutionCode;
    m_bInterleave = choice.bInterleave;
    // The print tab's start takes the pass mode from its boxes.
    Host().PrintPage().ShowInterleave(m_bInterleave == 1 ? 1 : 0);
}

// ---- the file ----

int CTestPrintTab::OpenTestFile()
{
    CloseTestFile();
    m_fpTestFile = platform::OpenNewFileNoFollow(m_strTestFile);
    return m_fpTestFile ? 0 : -1;
}

void CTestPrintTab::CloseTestFile()
{
    if (m_fpTestFile) {
        std::fclose(m_fpTestFile);
        m_fpTestFile = nullptr;
    }
}

int CTestPrintTab::WriteRtlHeader()
{
    m_dBandTarget = 1.0;
    // Integer arithmetic: the width divided by the pixel pitch 25.4/600 mm, the band target
    // by the line pitch, both cut as the pitches' doubles would be.
    const int nDpiAlong = kDpiAlong[m_nResolutionCode];
    m_nWidthDots = m_nPrintWidth * kDpiAcross * 10 / 254;
    m_nLineCount = nDpiAlong * 10 / 254;
    m_dBandHeight = m_nLineCount * (25.4 / nDpiAlong);
    if (m_nWidthDots == 0 || m_nLineCount == 0) {
        ShowMessage("Width 또는 Height가 0 입니다.");
        return -1;
    }
    std::fputs("\x1B"
               "E"
               "\x1B*rC",
               m_fpTestFile);
    WriteFormatted("\x1B*p%dX", 0);
    WriteFormatted("\x1B*p%dY", 0);
    WriteFormatted("\x1B*r%dS", m_nWidthDots);
    WriteFormatted("\x1B*r%dT", m_nLineCount);
    WriteFormatted("\x1B*r%dM", m_bInterleave);
    WriteFormatted("\x1B*q%dL", m_nResolutionCode);
    WriteFormatted("\x1B*r%dU", m_nDirection);
    WriteFormatted("\x1B*r%dB", m_nDrop - 1);
    WriteFormatted("\x1B*r%dA", 0);
    return 0;
}

void CTestPrintTab::WriteFormatted(const char* pszFormat, int nValue)
{
    char szBuffer[1024];
    const int n = std::snprintf(szBuffer, sizeof szBuffer, pszFormat, nValue);
    if (n > 0)
        std::fwrite(szBuffer, 1, static_cast<size_t>(n), m_fpTestFile);
}

int CTestPrintTab::LineBytes() const
{
    return (m_nWidthDots + 3) / 4;
}

int CTestPrintTab::AllocLineBuffers()
{
    FreeLineBuffers();
    const size_t nBytes = static_cast<size_t>(LineBytes()) + 36;
    for (BYTE*& p : m_pLineBuf) {
        p = static_cast<BYTE*>(std::calloc(nBytes, 1));
        if (!p) {
            ShowMessage("Memory Allocation Error ");
            return -1;
        }
    }
    return 0;
}

void CTestPrintTab::FreeLineBuffers()
{
    for (BYTE*& p : m_pLineBuf) {
        std::free(p);
        p = nullptr;
    }
}

BYTE CTestPrintTab::FillByte() const
{
    return m_nDrop >= 1 && m_nDrop <= 3 ? kDropFill[m_nDrop] : 0x00;
}

int CTestPrintTab::WriteFullColorLines()
{
    const int n = LineBytes();
    for (int i = 0; i < kTestPrintColors; ++i)
        if (m_bColorSelect[i] == 1)
            std::memset(m_pLineBuf[i], FillByte(), static_cast<size_t>(n));
    return WriteBandLines();
}

int CTestPrintTab::WriteColorBarLines()
{
    const int s = LineBytes() / kTestPrintColors;
    for (int i = 0; i < kTestPrintColors; ++i)
        if (m_bColorSelect[i] == 1)
            std::memset(m_pLineBuf[i] + i * s, FillByte(), static_cast<size_t>(s));
    return WriteBandLines();
}

int CTestPrintTab::WriteBandLines()
{
    const int n = LineBytes();
    for (int nLine = 0; nLine < m_nLineCount; ++nLine) {
        for (int nPlane = 0; nPlane < kTestPrintColors; ++nPlane) {
            WriteFormatted("\x1B*b%05dL", 0);
            WriteFormatted(nPlane == kTestPrintColors - 1 ? "\x1B*b%05dW" : "\x1B*b%05dV", n);
            std::fwrite(m_pLineBuf[kPlaneBuffer[nPlane]], 1, static_cast<size_t>(n), m_fpTestFile);
        }
    }
    // A write that failed (a full disk) leaves the stream in error: the file is not printed.
    return std::fflush(m_fpTestFile) == 0 && std::ferror(m_fpTestFile) == 0 ? 0 : -1;
}

void CTestPrintTab::WriteRtlEnd()
{
    std::fputs("\x1B*rC"
               "\x1B"
               "E",
               m_fpTestFile);
}

// ---- the print ----

void CTestPrintTab::OnBnClickedPrintColorBar()
{
    RunTestPrint(true);
}

void CTestPrintTab::OnBnClickedPrintFullColor()
{
    RunTestPrint(false);
}

void CTestPrintTab::EnablePrintButtons(BOOL bEnable)
{
    GetDlgItem(IDC_TEST_PRINT_COLOR_BAR)->EnableWindow(bEnable);
    GetDlgItem(IDC_TEST_PRINT_FULL_COLOR)->EnableWindow(bEnable);
}

bool CTestPrintTab::WriteTestFile(bool bColorBar)
{
    if (OpenTestFile() != 0) {
        ShowMessage("Test RTL File : Open Error.");
        return false;
    }
    if (WriteRtlHeader() != 0) {
        ShowMessage("Test RTL File : Write Error.");
        CloseTestFile();
        return false;
    }
    if (AllocLineBuffers() != 0) {
        FreeLineBuffers();
        ShowMessage("Test RTL File : Malloc Error.");
        CloseTestFile();
        return false;
    }
    const int nLines = bColorBar ? WriteColorBarLines() : WriteFullColorLines();
    if (nLines != 0) {
        FreeLineBuffers();
        CloseTestFile();
        ShowMessage("Test RTL File : Line Write Error.");
        return false;
    }
    WriteRtlEnd();
    FreeLineBuffers();
    // The end marker is the last write: a file that did not take it is not printed either.
    const bool bWritten = std::fflush(m_fpTestFile) == 0 && std::ferror(m_fpTestFile) == 0;
    CloseTestFile();
    if (!bWritten)
        ShowMessage("Test RTL File : Line Write Error.");
    return bWritten;
}

void CTestPrintTab::PrepareJob()
{
    CPrintTab& printTab = Host().PrintPage();
    // The print tab's values where the test has none of its own; the print tab's entries stay
    // as the operator left them.
    printTab.SetJobBlock();
    PrintTabJobValues& job = g_printTab;
    job.m_nRtlLeftMargin = 10 * m_nRightMargin;
    job.m_nSideCopyNumber = 1;
    job.m_dSideCopyNumber = 1.0;
    job.m_nBackCopyNumber = static_cast<int>(m_nPrintLength / m_dBandHeight);
    printTab.m_rtlPageC1A.m_strFilePath = m_strTestFile;
    printTab.m_rtlPageC1B.m_strFilePath = m_strTestFile;
    job.m_ripFileC1A.m_strFilePath = m_strTestFile;
    job.m_ripFileC1B.m_strFilePath = m_strTestFile;
    // The start checks the width and prints the direction of the reader's header: the test
    // file's, not those of the file the print tab had loaded before. A read that fails here
    // fails the start's own header read too, with its message.
    job.m_ripFileC1A.ReadJobInfo();
}

void CTestPrintTab::RunTestPrint(bool bColorBar)
{
    // The test job would take over the print tab's job or run beside the job list's: refused
    // before the winder question, the file or the print tab's choices.
    if (CheckPrintMayStart() != 0 || CheckMachineReadyToPrint() != 0)
        return;
    EnablePrintButtons(FALSE);
    const PrintTabChoices operatorChoices = TakePrintTabChoices();
    ReadPrintSelection();
    if (!WriteTestFile(bColorBar)) {
        GiveBackPrintTabChoices(operatorChoices);
        EnablePrintButtons(TRUE);
        return;
    }
    PrepareJob();

    int& nCalibLeftMargin = Host().AdjustmentTab().m_nRightMarginApplied;
    const int nSavedCalibLeftMargin = nCalibLeftMargin;
    nCalibLeftMargin = 10 * m_nRightMargin;
    Host().ShipTab().m_nCalibValue = 2 * m_nResolutionCode + m_bInterleave;

    CPrintTab& printTab = Host().PrintPage();
    printTab.StartOrPause();
    // A start that was refused has shown why; without a job the progress dialog would only
    // set up a print that never comes.
    if (printTab.m_bPrintRunning == 1) {
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = bColorBar ? "Color Bar" : "Full Color";
        dlg.m_nPattern = 0;
        dlg.m_bReadyChecked = 1;
        // Cancelled here even when the error display has already stopped the print tab: the
        // job's senders, buffers and readers go only with the cancel. After a quit signal the
        // console's last steps cancel it, telling the controller, which no step can now.
        if (dlg.DoModal() != IDOK && !platform::QuitSignalled())
            printTab.CancelPrint();
    }

    nCalibLeftMargin = nSavedCalibLeftMargin;
    DeleteFile(m_strTestFile);
    GiveBackPrintTabChoices(operatorChoices);
    EnablePrintButtons(TRUE);
}

CTestPrintTab::PrintTabChoices CTestPrintTab::TakePrintTabChoices() const
{
    const CPrintTab& printTab = Host().PrintPage();
    const CRipFile& rip = g_printTab.m_ripFileC1A;
    return {printTab.m_rtlPageC1A.m_strFilePath, printTab.m_rtlPageC1B.m_strFilePath, rip.m_nPrintDir,
            rip.m_nDoubleStrike, Host().PrintJob().m_nRtlInterleave};
}

void CTestPrintTab::GiveBackPrintTabChoices(const PrintTabChoices& choices)
{
    CPrintTab& printTab = Host().PrintPage();
    CRipFile& rip = g_printTab.m_ripFileC1A;
    rip.m_nPrintDir = choices.nPrintDir;
    rip.m_nDoubleStrike = choices.nDoubleStrike;
    Host().PrintJob().m_nRtlInterleave = choices.nInterleave;
    printTab.ShowInterleave(choices.nInterleave);
    printTab.m_rtlPageC1B.m_strFilePath = choices.strFilePathC1B;
    CRtlColor1Tab& page = printTab.m_rtlPageC1A;
    page.m_strFilePath = choices.strFilePath;
    // The page shows the operator's file again, with the options chosen for it.
    const bool bLoaded = !choices.strFilePath.IsEmpty() && page.LoadRtlHeaderInfo(1) == 0;
    if (!bLoaded)
        page.RefreshTexts();
    printTab.EnableStart(bLoaded ? TRUE : FALSE);
}
