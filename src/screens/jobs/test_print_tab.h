#pragma once
// CTestPrintTab: the test print page of the main dialog. The operator ticks the colours, sets
// the drop size, the resolutions, the direction and the printed area, and presses "Print -
// Color Bar" or "Print - Full Color": the page writes a one-band job file,
// "D:\PX-7362\TestPrint.rtl", gives it to the print tab as a job of back copies that fill the
// length, starts it there and follows it with the calibration print dialog (pattern 0), then
// deletes the file. The settings live in memory only.

#include "platform/win_types.h"
#include "screens/host/screen_page.h"

#include <cstdio>

constexpr UINT IDD_TEST_PRINT_TAB = 469;

constexpr UINT IDC_TEST_COLOR_K = 1702; // the eight colour boxes, K C M Y R O B Gy
constexpr UINT IDC_TEST_COLOR_O = 1707;
constexpr UINT IDC_TEST_COLOR_B = 1708;
constexpr UINT IDC_TEST_DROP = 1715;
constexpr UINT IDC_TEST_MAIN_SCAN = 1716;
constexpr UINT IDC_TEST_SUB_SCAN = 1005;
constexpr UINT IDC_TEST_DIRECTION = 1006;
constexpr UINT IDC_TEST_PRINT_WIDTH = 1007;
constexpr UINT IDC_TEST_PRINT_LENGTH = 1008;
constexpr UINT IDC_TEST_RIGHT_MARGIN = 1169;
constexpr UINT IDC_TEST_WIDTH_UNIT = 1826;
constexpr UINT IDC_TEST_LENGTH_UNIT = 1827;
constexpr UINT IDC_TEST_MARGIN_UNIT = 1825;
constexpr UINT IDC_TEST_PRINT_COLOR_BAR = 1010;
constexpr UINT IDC_TEST_PRINT_FULL_COLOR = 1011;

constexpr int kTestPrintColors = 8;

class CTestPrintTab : public CScreenPage {
public:
    explicit CTestPrintTab(CWnd* pParent = nullptr);
    ~CTestPrintTab() override;

    void OnTabActivated() override;

    void RefreshValues();
    void ReadPrintSelection();
    int OpenTestFile();
    void CloseTestFile();
    int WriteRtlHeader();
    int AllocLineBuffers();
    void FreeLineBuffers();
    // The band's raster lines: 0, or -1 when the file did not take them.
    int WriteFullColorLines();
    int WriteColorBarLines();
    void WriteRtlEnd();
    void WriteFormatted(const char* pszFormat, int nValue);

    int m_nDrop = 1;
    int m_nMainScan = 0;                       // 0 "600 DPI", 1 "600 DPI - I/L"
    int m_nSubScan = 0;                        // 0 "600 DPI" to 5 "1800 DPI - I/L"
    int m_nDirection = 0;                      // 0 "Bidir.", 1 "Single"
    int m_nPrintWidth = 10;                    // mm
    int m_nPrintLength = 10;                   // mm
    int m_nRightMargin = 0;                    // mm
    int m_bColorSelect[kTestPrintColors] = {}; // K C M Y R O B Gy
    int m_nResolutionCode = 0;
    int m_bInterleave = 0;
    FILE* m_fpTestFile = nullptr;
    CString m_strTestFile;
    int m_nWidthDots = 0;
    int m_nLineCount = 0;
    BYTE* m_pLineBuf[kTestPrintColors] = {}; // K C M Y R O B Gy
    double m_dBandTarget = 1.0;
    double m_dBandHeight = 0.0;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;

    void OnBnClickedDrop();
    void OnBnClickedMainScan();
    void OnBnClickedSubScan();
    void OnBnClickedDirection();
    void OnBnClickedPrintWidth();
    void OnBnClickedPrintLength();
    void OnBnClickedRightMargin();
    void OnBnClickedPrintColorBar();
    void OnBnClickedPrintFullColor();
    void OnBnClickedColorBox(UINT nID);

private:
    // What the test print borrows of the print tab: the files of its RTL pages, the first
    // reader's direction and Double Strike, and the interleave choice.
    struct PrintTabChoices {
        CString strFilePath;
        CString strFilePathC1B;
        int nPrintDir = 0;
        int nDoubleStrike = 0;
        int nInterleave = 0;
    };
    PrintTabChoices TakePrintTabChoices() const;
    // The print tab as the operator left it, its file shown again (or none).
    void GiveBackPrintTabChoices(const PrintTabChoices& choices);
    // The whole test print of a button: the file, the print tab's job, the progress dialog.
    void RunTestPrint(bool bColorBar);
    // Writes the file; false after the failure's message, with the file closed.
    bool WriteTestFile(bool bColorBar);
    void PrepareJob();
    // A length on the key pad: millimetres, or hundredths of an inch with imperial units.
    void EnterLength(UINT nButton);
    void EnablePrintButtons(BOOL bEnable);
    // The band's lines from the line buffers: 0, or -1 when the file did not take them.
    int WriteBandLines();
    BYTE FillByte() const;
    int LineBytes() const;
};
