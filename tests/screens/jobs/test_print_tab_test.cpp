// The test print page beside the print tab it prints through: the job file it writes for a
// table of choices against bytes laid out here, the print tab's job values it leaves, its
// value buttons, key pads and choice pop-ups in both unit systems, its refusals and failures;
// pictures in English and Korean. The print itself runs against the simulated controller in
// the main dialog's tests; here the print tab refuses the start for want of the notification
// link, which lets the file be read before it is deleted.

#include "job_folder_fixture.h"
#include "key_pad_typing.h"
#include "link_test_host.h"
#include "test_screen_host.h"

#include "command_link_up.h"
#include "link/async_pci_socket.h"
#include "platform/test_seam.h"
#include "print/engine/print_screens.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/test_print_tab.h"
#include "screens/support/page_test.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/select_dlg.h"
#include "screens/input/select_family.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace pt = platform::test;

constexpr const char* kSocketRefusal = "Socket Error (PCI)";

enum Colour { K = 1, C = 2, M = 4, Y = 8, R = 16, O = 32, B = 64, Gy = 128 };

struct Choice {
    const char* name;
    int nDrop;
    int nMainScan;
    int nSubScan;
    int nDirection;
    int nWidthMm;
    int nLengthMm;
    int nMarginMm;
    int nColours; // the ticked boxes
    bool bColorBar;
    // What the choices make of the job.
    int nCode;
    int bInterleave;
    int nBackCopies;
    int nCalibValue;
};

// The file as the page must lay it out, built from the layout alone.
std::string Golden(const Choice& c)
{
    const int nLines[] = {23, 47, 70};
    const int nWidthDots = c.nWidthMm * 6000 / 254;
    const int n = (nWidthDots + 3) / 4;
    const BYTE fill[] = {0x00, 0x55, 0xAA, 0xFF};
    auto command = [](const char* pszFormat, int nValue) {
        char sz[64];
        std::snprintf(sz, sizeof sz, pszFormat, nValue);
        return std::string("\x1B") + sz;
    };
    std::string out = "\x1B"
                      "E"
                      "\x1B*rC";
    out += command("*p%dX", 0) + command("*p%dY", 0) + command("*r%dS", nWidthDots) + command("*r%dT", nLines[c.nCode])
           + command("*r%dM", c.bInterleave) + command("*q%dL", c.nCode) + command("*r%dU", c.nDirection)
           + command("*r%dB", c.nDrop - 1) + command("*r%dA", 0);
    // The colours K C M Y R O B Gy; a bar is an eighth of the row, K's first.
    std::string rows[8];
    const int s = n / 8;
    for (int i = 0; i < 8; ++i) {
        rows[i] = std::string(static_cast<std::size_t>(n), '\0');
        if ((c.nColours >> i) & 1) {
            if (c.bColorBar)
                std::fill_n(rows[i].begin() + i * s, s, static_cast<char>(fill[c.nDrop]));
            else
                std::fill(rows[i].begin(), rows[i].end(), static_cast<char>(fill[c.nDrop]));
        }
    }
    // Each line in the file's plane order C M Y K R O B Gy, the last row sent with W.
    const int kFileOrder[8] = {1, 2, 3, 0, 4, 5, 6, 7};
    for (int l = 0; l < nLines[c.nCode]; ++l)
        for (int p = 0; p < 8; ++p)
            out += command("*b%05dL", 0) + command(p == 7 ? "*b%05dW" : "*b%05dV", n) + rows[kFileOrder[p]];
    return out
           + "\x1B*rC"
             "\x1B"
             "E";
}

// Where two files part, for a readable failure of long byte strings.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& expected)
{
    if (got == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << got.size() << " bytes where " << expected.size()
                                         << " were expected, first difference at byte " << at;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TestPrintTabTest : public screentest::PageTest<jobtest::JobPageTest> {
public:
    void SetUp() override
    {
        JobPageTest::SetUp();
        // The notification link is down: a start goes as far as the machine's checks.
        g_pciSocket.m_bConnected = 0;
        screen.pPrintPage = &printTab;
        screen.adjustment.m_nRightMarginApplied = 77;
        screen.limits.m_dMaxPrintWidth = 1850.0;
        ASSERT_TRUE(CreatePage(printTab, IDD_PRINT_TAB));
        ASSERT_TRUE(ShowPage(page, IDD_TEST_PRINT_TAB));
        page.OnTabActivated();
        // Every message box is recorded; the refused start is where the written file is read.
        platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text);
            if (text == kSocketRefusal) {
                fileAtStart = ReadAll(TestFile());
                atStart = {printTab.m_rtlPageC1A.m_strFilePath, printTab.InterleaveOfBoxes(),
                           g_printTab.m_ripFileC1A.m_nPrintDir, g_printTab.m_ripFileC1A.m_dWidthMm};
            }
            return IDOK;
        });
    }
    std::string TestFile() const { return m_sandbox.driveD() + "/PX-7362/TestPrint.rtl"; }
    bool ButtonsEnabled()
    {
        return page.GetDlgItem(IDC_TEST_PRINT_COLOR_BAR)->IsWindowEnabled()
               && page.GetDlgItem(IDC_TEST_PRINT_FULL_COLOR)->IsWindowEnabled();
    }
    void Choose(const Choice& c)
    {
        page.m_nDrop = c.nDrop;
        page.m_nMainScan = c.nMainScan;
        page.m_nSubScan = c.nSubScan;
        page.m_nDirection = c.nDirection;
        page.m_nPrintWidth = c.nWidthMm;
        page.m_nPrintLength = c.nLengthMm;
        page.m_nRightMargin = c.nMarginMm;
        // The operator's clicks tick the boxes.
        for (int i = 0; i < 8; ++i) {
            const UINT nID = IDC_TEST_COLOR_K + static_cast<UINT>(i);
            if (((c.nColours >> i) & 1) != (page.IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0)) {
                ASSERT_TRUE(pt::Click(page, nID));
            }
        }
    }
    void Print(bool bColorBar)
    {
        ASSERT_TRUE(pt::Click(page, bColorBar ? IDC_TEST_PRINT_COLOR_BAR : IDC_TEST_PRINT_FULL_COLOR));
    }

    linktest::CTestLinkHost link;
    linktest::ScopedLinkHost scopedLink{link};
    screentest::ScopedCommandLinkUp commandLink;
    screentest::CTestScreenHost screen;
    CPrintTab printTab;
    CTestPrintTab page;
    std::string fileAtStart;
    // What the print tab's start saw: its page's file, the interleave boxes, the reader's
    // direction and width.
    struct PrintTabAtStart {
        CString strFilePath;
        int nInterleave = -1;
        int nPrintDir = -1;
        double dWidthMm = 0.0;
    } atStart;
};

class TestPrintFileTest : public TestPrintTabTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(TestPrintFileTest, TheFileHoldsTheChosenBandAndThePrintTabItsJob)
{
    const Choice& c = GetParam();
    Choose(c);
    printTab.m_nBackCopyMargin = 7;
    // A job-list job of a set length printed last.
    JobRowPrintValues lengthRow;
    lengthRow.m_bLengthMode = 1;
    lengthRow.m_dSpecLengthMm = 300.0;
    lengthRow.m_bColorBand = 1;
    SetCurrentJobRow(lengthRow);
    g_printTab.m_bPrintByLength = 1;
    g_printTab.m_nLengthLines = 7000;
    Print(c.bColorBar);

    EXPECT_EQ(boxes, std::vector<CString>{kSocketRefusal});
    EXPECT_TRUE(SameBytes(fileAtStart, Golden(c)));
    EXPECT_EQ(page.m_nResolutionCode, c.nCode);
    EXPECT_EQ(page.m_bInterleave, c.bInterleave);
    // The print tab's job: whole copies of the band to the length, one across, the margin.
    const PrintTabJobValues& job = g_printTab;
    EXPECT_EQ(job.m_bPrintByLength, 0);
    EXPECT_EQ(job.m_nBackCopyNumber, c.nBackCopies);
    EXPECT_EQ(job.m_nBackCopyMargin, 7);
    EXPECT_EQ(job.m_nSideCopyNumber, 1);
    EXPECT_EQ(job.m_nRtlLeftMargin, 10 * c.nMarginMm);
    EXPECT_EQ(job.m_nColorBandMargin, 0);
    EXPECT_EQ(job.m_nLengthLines, 0);
    // Its own job, with no job-list row.
    EXPECT_EQ(g_pCurJobRow->m_bLengthMode, 0);
    EXPECT_EQ(g_pCurJobRow->m_dSpecLengthMm, 0.0);
    EXPECT_EQ(g_pCurJobRow->m_bColorBand, 0);
    const CString strTestFile = "D:\\PX-7362\\TestPrint.rtl";
    EXPECT_EQ(job.m_ripFileC1B.m_strFilePath, strTestFile);
    // The start's checks saw the test file, its width and direction, and its interleave.
    EXPECT_EQ(atStart.strFilePath, strTestFile);
    EXPECT_EQ(atStart.nInterleave, c.bInterleave);
    EXPECT_NEAR(atStart.dWidthMm, c.nWidthMm, 0.05);
    EXPECT_EQ(atStart.nPrintDir, c.nDirection);
    EXPECT_EQ(screen.ship.m_nCalibValue, c.nCalibValue);
    // The print tab is given back as it was: no file, no interleave, its own entries.
    EXPECT_EQ(printTab.m_rtlPageC1A.m_strFilePath, "");
    EXPECT_EQ(printTab.InterleaveOfBoxes(), 0);
    EXPECT_FALSE(printTab.GetDlgItem(IDC_PRINT_START)->IsWindowEnabled());
    EXPECT_EQ(printTab.m_nRtlLeftMargin, 0);
    EXPECT_EQ(printTab.m_nBackCopyNumber, 1);

    // After the print: the calibration margin back, the buttons on, the file gone.
    EXPECT_EQ(screen.adjustment.m_nRightMarginApplied, 77);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_FALSE(std::filesystem::exists(TestFile()));
    EXPECT_EQ(screen.nJobStarts, 0);
}

INSTANTIATE_TEST_SUITE_P(TableOfChoices, TestPrintFileTest,
                         ::testing::Values(
                             // 10 mm at 600 x 600: 236 pixels, 59 bytes a row, bars of 7 bytes and 3 left over,
                             // 10 / 0.973667 mm gives 10 copies.
                             Choice{"NothingTicked", 1, 0, 0, 0, 10, 10, 0, 0, true, 0, 0, 10, 0},
                             Choice{"BarsOfKCAndGyDrop2Single", 2, 0, 0, 1, 10, 10, 20, K | C | Gy, true, 0, 0, 10, 0},
                             Choice{"FullColourDrop3MainScanInterleaved", 3, 1, 0, 0, 20, 50, 0,
                                    K | C | M | Y | R | O | B | Gy, false, 0, 1, 51, 1},
                             Choice{"Magenta1800Dpi", 1, 0, 4, 0, 15, 100, 5, M, false, 2, 0, 101, 4},
                             Choice{"AllBars1200Interleave", 1, 0, 3, 0, 12, 10, 0, K | C | M | Y | R | O | B | Gy,
                                    true, 1, 1, 10, 3}),
                         [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

TEST_F(TestPrintTabTest, ATestPrintGivesThePrintTabItsFileAndChoicesBack)
{
    rtlgen::RtlHeaderValues h;
    h.nWidth = 40;
    h.nHeight = 5;
    h.nPrintDir = 1;
    WriteFile("own.rtl", rtlgen::WriteRtlJob(h, [](int, int, int) { return 0; }));
    pt::AnswerNextFileDialog("D:\\PX-7362\\RIPFILE\\own.rtl");
    ASSERT_TRUE(pt::Click(printTab.m_rtlPageC1A, IDC_RTL_OPEN));
    ASSERT_TRUE(pt::Click(printTab.m_rtlPageC1A, IDC_RTL_DIRECTION));
    ASSERT_TRUE(pt::Click(printTab.m_rtlPageC1A, IDC_RTL_DOUBLE_STRIKE));
    ASSERT_TRUE(pt::Click(printTab, IDC_PRINT_INTERLEAVE2));
    Choose(Choice{"Interleaved", 1, 1, 0, 1, 10, 10, 30, K, true, 0, 1, 10, 1});
    Print(true);
    EXPECT_EQ(atStart.nInterleave, 1);
    CRtlColor1Tab& rtl = printTab.m_rtlPageC1A;
    EXPECT_EQ(rtl.m_strFilePath, "D:\\PX-7362\\RIPFILE\\own.rtl");
    EXPECT_EQ(Text(rtl, IDC_RTL_FILE_PATH), rtl.m_strFilePath);
    EXPECT_EQ(Text(rtl, IDC_RTL_DIRECTION), g_strBi[0]);
    EXPECT_EQ(g_printTab.m_ripFileC1A.m_nPrintDir, 0);
    EXPECT_EQ(g_printTab.m_ripFileC1A.m_nDoubleStrike, 3);
    EXPECT_EQ(printTab.InterleaveOfBoxes(), 2);
    EXPECT_EQ(screen.printJob.m_nRtlInterleave, 2);
    EXPECT_NEAR(g_printTab.m_ripFileC1A.m_dWidthMm, 40 * 25.4 / 600, 0.01);
    EXPECT_TRUE(printTab.GetDlgItem(IDC_PRINT_START)->IsWindowEnabled());
    g_printTab.m_ripFileC1A.Close();
}

TEST_F(TestPrintTabTest, TheWidestBandHoldsTenThousandBytesAPlane)
{
    const Choice widest{"Widest", 1, 0, 0, 0, 1850, 10, 0, Y, true, 0, 0, 10, 0};
    Choose(widest);
    Print(true);
    EXPECT_EQ(page.m_nWidthDots, 43700);
    EXPECT_TRUE(SameBytes(fileAtStart, Golden(widest)));
    EXPECT_NE(fileAtStart.find("\x1B*b10925W"), std::string::npos);
}

TEST_F(TestPrintTabTest, RefusalsWriteNoFileAndLeaveTheButtonsOn)
{
    const struct {
        const char* name;
        std::function<void(TestPrintTabTest&, bool)> set;
        CString message;
    } cases[] = {
        {"WasteTankFull", [](TestPrintTabTest& t, bool b) { t.screen.bWasteTankFull = b; }, g_strWasteTankFull[0]},
        {"PrintTabPrinting", [](TestPrintTabTest& t, bool b) { t.screen.print.m_bPrintRunning = b ? 1 : 0; },
         "Another print is running."},
        {"PrintTabPaused",
         [](TestPrintTabTest& t, bool b) {
             t.screen.print.m_bPrintRunning = t.screen.print.m_bPrintPaused = b ? 1 : 0;
         },
         "Another print is running."},
        {"JobListPrinting", [](TestPrintTabTest& t, bool b) { t.screen.job.m_bJobActive = b ? 1 : 0; },
         "Another print is running."},
        {"JobListPaused",
         [](TestPrintTabTest& t, bool b) { t.screen.job.m_bJobActive = t.screen.job.m_bJobPaused = b ? 1 : 0; },
         "Another print is running."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.set(*this, true);
        Print(false);
        c.set(*this, false);
        EXPECT_EQ(boxes, std::vector<CString>{c.message});
        EXPECT_FALSE(std::filesystem::exists(TestFile()));
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_EQ(screen.adjustment.m_nRightMarginApplied, 77);
    }
}

TEST_F(TestPrintTabTest, AFileThatCannotBeWrittenEndsTheTestWithItsMessage)
{
    // A link at the file's place is not followed: nothing is written through it.
    const std::string target = m_sandbox.driveD() + "/elsewhere.txt";
    {
        std::ofstream(target) << "kept";
    }
    std::filesystem::create_symlink(target, TestFile());
    Print(true);
    EXPECT_EQ(boxes, std::vector<CString>{"Test RTL File : Open Error."});
    EXPECT_EQ(ReadAll(target), "kept");
    EXPECT_TRUE(ButtonsEnabled());
    std::filesystem::remove(TestFile());

    // A zero width: the header is not written, the empty file stays.
    boxes.clear();
    page.m_nPrintWidth = 0;
    Print(true);
    EXPECT_EQ(boxes, (std::vector<CString>{"Width 또는 Height가 0 입니다.", "Test RTL File : Write Error."}));
    ASSERT_TRUE(std::filesystem::exists(TestFile()));
    EXPECT_EQ(std::filesystem::file_size(TestFile()), 0u);
    EXPECT_EQ(page.m_fpTestFile, nullptr);
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(TestPrintTabTest, TheLineWritersReportAFileThatDidNotTakeTheLines)
{
    page.m_nWidthDots = 236;
    page.m_nLineCount = 23;
    page.m_bColorSelect[0] = 1;
    ASSERT_EQ(page.AllocLineBuffers(), 0);
    page.m_fpTestFile = std::fopen("/dev/full", "wb");
    ASSERT_NE(page.m_fpTestFile, nullptr);
    EXPECT_EQ(page.WriteFullColorLines(), -1);
    page.CloseTestFile();
    page.m_fpTestFile = std::fopen((m_sandbox.driveD() + "/lines.bin").c_str(), "wb");
    EXPECT_EQ(page.WriteColorBarLines(), 0);
    page.CloseTestFile();
    page.FreeLineBuffers();
    EXPECT_EQ(std::filesystem::file_size(m_sandbox.driveD() + "/lines.bin"), 23u * 8 * (18 + 59));
}

TEST_F(TestPrintTabTest, TheValueButtonsShowTheChoicesOfTheirPopUpsAndKeyPads)
{
    EXPECT_EQ(Text(page, IDC_TEST_DROP), "1");
    EXPECT_EQ(Text(page, IDC_TEST_SUB_SCAN), "600 DPI");
    EXPECT_EQ(Text(page, IDC_TEST_PRINT_WIDTH), "10");
    EXPECT_EQ(Text(page, IDC_TEST_COLOR_B), "B (Blue)");

    CString strTitle;
    pt::OnNextModal([&](CDialog& d) {
        strTitle = static_cast<CSelectDlg&>(d).m_strTitle;
        pt::Click(d, IDC_SELECT_FIRST_CHOICE + 1);
    });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_MAIN_SCAN));
    EXPECT_EQ(strTitle, "Main Scan Adjustment");
    EXPECT_EQ(page.m_nMainScan, 1);
    EXPECT_EQ(Text(page, IDC_TEST_MAIN_SCAN), "600 DPI - I/L");

    pt::OnNextModal([&](CDialog& d) {
        strTitle = static_cast<CSelectDlg&>(d).m_strTitle;
        pt::Click(d, IDC_SELECT_FIRST_CHOICE + 4);
    });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_SUB_SCAN));
    EXPECT_EQ(strTitle, "Feed Adjustment");
    EXPECT_EQ(Text(page, IDC_TEST_SUB_SCAN), "1800 DPI");
    pt::AnswerNextModal(IDCANCEL);
    ASSERT_TRUE(pt::Click(page, IDC_TEST_SUB_SCAN));
    EXPECT_EQ(page.m_nSubScan, 4);

    ASSERT_TRUE(pt::Click(page, IDC_TEST_DIRECTION));
    EXPECT_EQ(Text(page, IDC_TEST_DIRECTION), "Single");
    pt::OnNextModal([](CDialog& d) { screentest::TypeOnKeyPad(d, "3"); });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_DROP));
    EXPECT_EQ(page.m_nDrop, 3);
    EXPECT_EQ(Text(page, IDC_TEST_DROP), "3");

    // The widest band leaves no room for a margin.
    pt::OnNextModal([](CDialog& d) { screentest::TypeOnKeyPad(d, "1850"); });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_WIDTH));
    EXPECT_EQ(page.m_nPrintWidth, 1850);
    screentest::KeyPadSeen seen;
    seen.nMax = -1;
    screentest::CancelNextKeyPad(seen);
    ASSERT_TRUE(pt::Click(page, IDC_TEST_RIGHT_MARGIN));
    EXPECT_EQ(seen.nMax, 0);

    screen.ship.m_nKindOfInk = 1;
    page.RefreshValues();
    EXPECT_EQ(Text(page, IDC_TEST_COLOR_B), "V (Violet)");
    EXPECT_EQ(Text(page, IDC_TEST_COLOR_O), "O (Orange)");
}

TEST_F(TestPrintTabTest, InchesAreEnteredInHundredthsAndStoredAsWholeMillimetres)
{
    g_nUnitSystem = 1;
    page.RefreshValues();
    EXPECT_EQ(Text(page, IDC_TEST_PRINT_WIDTH), "0.39");
    EXPECT_EQ(Text(page, IDC_TEST_WIDTH_UNIT), "Inch");
    CString strUnit;
    double dMax = 0;
    pt::OnNextModal([&](CDialog& d) {
        auto& pad = static_cast<CKeyPadMultiDlg&>(d);
        strUnit = pad.m_strUnit;
        dMax = pad.m_dMax;
        screentest::TypeOnKeyPad(d, "1.00");
    });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_WIDTH));
    EXPECT_EQ(strUnit, "[Inch]");
    EXPECT_DOUBLE_EQ(dMax, 72.83); // 1850 mm less no margin
    EXPECT_EQ(page.m_nPrintWidth, 25);
    EXPECT_EQ(Text(page, IDC_TEST_PRINT_WIDTH), "0.98");
    screentest::KeyPadSeen seen;
    screentest::CancelNextKeyPad(seen);
    ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_LENGTH));
    EXPECT_DOUBLE_EQ(seen.dMax, 19685.04);
    EXPECT_EQ(page.m_nPrintLength, 10);
}

TEST_F(TestPrintTabTest, AnInchValueConfirmedUnchangedKeepsItsMillimetres)
{
    g_nUnitSystem = 1;
    page.m_nRightMargin = 20;
    page.RefreshValues();
    struct Case {
        UINT nButton;
        int CTestPrintTab::*pMember;
        const char* shown;
        int nMm;
    };
    for (const Case& c : {Case{IDC_TEST_PRINT_LENGTH, &CTestPrintTab::m_nPrintLength, "0.39", 10},
                          Case{IDC_TEST_RIGHT_MARGIN, &CTestPrintTab::m_nRightMargin, "0.79", 20}}) {
        // Each confirm of what the button shows leaves the value where it was.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Text(page, c.nButton), c.shown);
            pt::OnNextModal([&](CDialog& d) { screentest::TypeOnKeyPad(d, c.shown); });
            ASSERT_TRUE(pt::Click(page, c.nButton));
            EXPECT_EQ(page.*c.pMember, c.nMm) << c.shown;
        }
    }
    // A new value comes back to the nearest millimetre: 0.40 inch is 10.16 mm, 0.80 is 20.32.
    pt::OnNextModal([](CDialog& d) { screentest::TypeOnKeyPad(d, "0.80"); });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_RIGHT_MARGIN));
    EXPECT_EQ(page.m_nRightMargin, 20);
    pt::OnNextModal([](CDialog& d) { screentest::TypeOnKeyPad(d, "0.43"); });
    ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_WIDTH));
    EXPECT_EQ(page.m_nPrintWidth, 11);
}

TEST_F(TestPrintTabTest, PicturesInEnglishAndKorean)
{
    Choose(Choice{"Shown", 2, 0, 2, 1, 120, 300, 15, K | M | O, true, 1, 0, 0, 0});
    page.RefreshValues();
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/test_print_tab_en.png"));
    g_nLanguage = 1;
    page.ApplyCaptions();
    page.OnLanguageChanged();
    // Its captions are the same in every language.
    EXPECT_EQ(Text(page, IDC_TEST_PRINT_COLOR_BAR), "Print - Color Bar");
    EXPECT_EQ(Text(page, IDC_TEST_COLOR_K), "K (Black)");
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/test_print_tab_ko.png"));
}

} // namespace
