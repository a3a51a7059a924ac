// The print tab page in a frame of its own, as the main dialog creates it: its RTL page opening
// files of several resolutions and shapes with their header texts and preview sizes, the whole
// file check with a table of damaged files and its cancel, the direction, the key pads, the
// interleave boxes and the image view; pictures in English and Korean.

#include "job_folder_fixture.h"
#include "key_pad_typing.h"
#include "link_test_host.h"
#include "test_screen_host.h"

#include "platform/file_dialog.h"
#include "platform/test_seam.h"
#include "print/engine/print_screens.h"
#include "screens/head/preview_picture.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/rtl_err_chk_dlg.h"
#include "screens/support/page_test.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"

#include <filesystem>
#include <functional>

namespace {

namespace pt = platform::test;
using rtlgen::RtlHeaderValues;

std::string Zeros(std::size_t n)
{
    return std::string(n, '\0');
}

// A job file of blank lines, header to end marker, whose whole-file check passes.
std::string SoundFile(const RtlHeaderValues& h)
{
    return rtlgen::WriteRtlJob(h, [](int, int, int) { return 0; });
}

RtlHeaderValues Header(int nWidth, int nHeight, int nCode = 0)
{
    RtlHeaderValues h;
    h.nWidth = nWidth;
    h.nHeight = nHeight;
    h.nResolutionCode = nCode;
    return h;
}

class PrintTabTest : public screentest::PageTest<jobtest::JobPageTest> {
protected:
    void SetUp() override
    {
        JobPageTest::SetUp();
        g_bPrintFromPrintTab = 0;
        screen.pPrintPage = &page;
        screen.limits.m_nLeftMarginMin = 0;
        screen.limits.m_nLeftMarginMax = 17000;
        screen.limits.m_nTopMarginMin = -10000;
        screen.limits.m_nTopMarginMax = 10000;
        screen.calibration.m_nCalibPrintFreq = 18000;
        screen.calibration.m_nCalibFeedSpeed = 120;
    }
    void TearDown() override
    {
        PageTest::TearDown();
        g_printTab.m_ripFileC1A.Close();
        g_printTab.m_ripFileC1B.Close();
    }
    void Open()
    {
        ASSERT_TRUE(ShowPage(page, IDD_PRINT_TAB));
        page.OnTabActivated();
    }
    CRtlColor1Tab& Rtl() { return page.m_rtlPageC1A; }
    static bool Enabled(CWnd& wnd, UINT nID)
    {
        return wnd.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE;
    }
    // Opens the file through the Open button and its file dialog (a Windows path of D:\);
    // onCheck answers the error check's dialog when the check runs.
    void OpenFile(const std::string& name, std::function<void(CDialog&)> onCheck = {})
    {
        pt::AnswerNextFileDialog(CString("D:\\PX-7362\\RIPFILE\\") + name.c_str());
        if (onCheck)
            pt::OnNextModal(std::move(onCheck));
        ASSERT_TRUE(pt::Click(Rtl(), IDC_RTL_OPEN));
    }
    // The check runs and closes by itself.
    static void LetCheckRun(CDialog&) {}
    void TickErrorCheck() { page.CheckDlgButton(IDC_RTL_ERROR_CHECK, BST_CHECKED); }
    // The size of the preview picture that the page shows; 0 x 0 without one.
    CSize PreviewSize()
    {
        HBITMAP hBitmap = Rtl().m_stcImage.GetBitmap();
        BITMAP bm{};
        if (!hBitmap || GetObject(hBitmap, sizeof(bm), &bm) == 0)
            return CSize(0, 0);
        return CSize(bm.bmWidth, bm.bmHeight);
    }
    void ExpectPageCleared()
    {
        EXPECT_EQ(Rtl().m_strFilePath, "");
        EXPECT_EQ(Text(Rtl(), IDC_RTL_WIDTH), g_strWidthMmNone[0]);
        EXPECT_EQ(Text(Rtl(), IDC_RTL_QUALITY), g_strQualityNone[0]);
        EXPECT_EQ(PreviewSize(), CSize(0, 0));
        EXPECT_FALSE(Enabled(page, IDC_PRINT_START));
    }

    linktest::CTestLinkHost link;
    linktest::ScopedLinkHost scopedLink{link};
    screentest::CTestScreenHost screen;
    CPrintTab page;
};

struct OpenCase {
    const char* name;
    RtlHeaderValues header;
    int nBmpWidth; // 0: no preview picture beside the file
    int nBmpHeight;
    const char* pszPicked; // the name chosen in the file dialog
    const char* pszWidth;
    const char* pszHeight;
    const char* pszQuality;
    const char* const* pszInterleave;
    int nInterleaveBox; // 1 "Interleave 1", 2 "Interleave 2", 0 neither
    CSize preview;
};

RtlHeaderValues WithM(RtlHeaderValues h, int nParamM, int nPrintDir)
{
    h.nParamM = nParamM;
    h.nPrintDir = nPrintDir;
    return h;
}

class RtlOpenTest : public PrintTabTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RtlOpenTest, OpeningAFileShowsItsHeaderItsPreviewAndEnablesStart)
{
    const OpenCase& c = GetParam();
    const std::string stem = c.name;
    WriteFile(stem + ".rtl", SoundFile(c.header));
    // A picked bitmap is written under the name picked, whatever its case.
    const std::string picked = c.pszPicked;
    if (c.nBmpWidth > 0)
        WriteFile(picked.ends_with(".rtl") ? stem + ".bmp" : picked, jobtest::Bmp(c.nBmpWidth, c.nBmpHeight));
    Open();
    TickErrorCheck();
    OpenFile(c.pszPicked, LetCheckRun);

    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(Rtl().m_strFilePath, CString("D:\\PX-7362\\RIPFILE\\") + (stem + ".rtl").c_str());
    EXPECT_EQ(Text(Rtl(), IDC_RTL_FILE_PATH), Rtl().m_strFilePath);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_WIDTH), c.pszWidth);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_HEIGHT), c.pszHeight);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_QUALITY), c.pszQuality);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_INTERLEAVE), c.pszInterleave[0]);
    EXPECT_EQ(page.InterleaveOfBoxes(), c.nInterleaveBox);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_DIRECTION), (c.header.nPrintDir == 1 ? g_strUni : g_strBi)[0]);
    EXPECT_EQ(PreviewSize(), c.preview);
    EXPECT_TRUE(Enabled(page, IDC_PRINT_START));
    EXPECT_EQ(g_bPrintFromPrintTab, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FilesOfSeveralResolutionsAndShapes, RtlOpenTest,
    ::testing::Values(OpenCase{"wide", WithM(Header(1200, 600, 0), 0, 0), 1000, 500, "wide.rtl", "Width : 50.80 (mm)",
                               "Height : 25.40 (mm)", "Quality : 600 X 600", g_strInterleaveNo, 0, CSize(224, 112)},
                      OpenCase{"tall", WithM(Header(900, 1200, 7), 1, 1), 300, 600, "tall.rtl", "Width : 25.40 (mm)",
                               "Height : 50.80 (mm)", "Quality : 900 X 600", g_strInterleaveYes, 1, CSize(75, 150)},
                      OpenCase{"exact", WithM(Header(600, 300, 4), 2, 1), 224, 150, "exact.rtl", "Width : 25.40 (mm)",
                               "Height : 25.40 (mm)", "Quality : 600 X 300", g_strInterleaveYes, 2, CSize(224, 150)},
                      // The preview bitmap picked opens the job file of its name, whatever the case of .BMP;
                      // the preview is the job file's own ".bmp", which this one lacks.
                      OpenCase{"picked", WithM(Header(2400, 2400, 1), 0, 1), 1000, 1000, "picked.BMP",
                               "Width : 101.60 (mm)", "Height : 50.80 (mm)", "Quality : 600 X 1200", g_strInterleaveNo,
                               0, CSize(0, 0)},
                      OpenCase{"square", WithM(Header(2400, 2400, 1), 0, 1), 1000, 1000, "square.bmp",
                               "Width : 101.60 (mm)", "Height : 50.80 (mm)", "Quality : 600 X 1200", g_strInterleaveNo,
                               0, CSize(150, 150)},
                      OpenCase{"bare", WithM(Header(600, 600, 0), 0, 0), 0, 0, "bare.rtl", "Width : 25.40 (mm)",
                               "Height : 25.40 (mm)", "Quality : 600 X 600", g_strInterleaveNo, 0, CSize(0, 0)}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// ---- the whole-file check ----

struct DamagedCase {
    const char* name;
    std::string bytes;
};

std::string WithHeader(const RtlHeaderValues& announced, const RtlHeaderValues& actual)
{
    return rtlgen::RtlHeader(announced) + SoundFile(actual).substr(rtlgen::RtlHeader(actual).size());
}

// One line of eight rows whose first row holds nFirstRowBytes, in a file 4,001 pixels wide.
std::string WideRowFile(int nFirstRowBytes)
{
    std::array<std::string, 8> planes;
    planes.fill(Zeros(1001));
    planes[0] = Zeros(static_cast<std::size_t>(nFirstRowBytes));
    return rtlgen::RtlHeader(Header(4001, 1)) + rtlgen::RtlDeviceLine(planes) + rtlgen::RtlEndMarker();
}

std::vector<DamagedCase> DamagedFiles()
{
    RtlHeaderValues paramA = Header(40, 5);
    paramA.nParamA = 1;
    RtlHeaderValues dir2 = Header(40, 5);
    dir2.nPrintDir = 2;
    const std::string sound = SoundFile(Header(40, 5));
    return {
        {"MoreLinesAnnouncedThanHeld", WithHeader(Header(40, 6), Header(40, 5))},
        {"MoreLinesHeldThanAnnounced", WithHeader(Header(40, 4), Header(40, 5))},
        {"ParameterANotZero", SoundFile(paramA)},
        {"DirectionTwo", SoundFile(dir2)},
        {"ResolutionCodeTwelve", SoundFile(Header(40, 5, 12))},
        {"RowLongerThanItsBuffer", WideRowFile(1033)},
        // A row cut short by the file's end is one file error, not a message per row.
        {"LastRowCutShort", sound.substr(0, sound.size() - rtlgen::RtlEndMarker().size() - 3)},
        {"NoEndMarker", sound.substr(0, sound.size() - rtlgen::RtlEndMarker().size())},
        {"Empty", ""},
    };
}

TEST_F(PrintTabTest, TheFileDialogOpensInTheJobFolder)
{
    Open();
    CString strFolder;
    pt::OnNextModal([&](CDialog& d) {
        strFolder = static_cast<CFileDialog&>(d).m_ofn.lpstrInitialDir;
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(pt::Click(Rtl(), IDC_RTL_OPEN));
    EXPECT_EQ(strFolder, "D:\\PX-7362\\RIPFILE\\");
    EXPECT_EQ(Rtl().m_strFilePath, "");
}

TEST_F(PrintTabTest, EachDamagedFileFailsTheCheckWithItsMessageAndClearsThePage)
{
    Open();
    TickErrorCheck();
    for (const DamagedCase& c : DamagedFiles()) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        WriteFile("damaged.rtl", c.bytes);
        OpenFile("damaged.rtl", [&](CDialog& d) {
            ASSERT_EQ(d.GetTemplateID(), IDD_RTL_ERR_CHK_DLG);
            EXPECT_EQ(Text(d, IDC_RTL_ERR_CHK_STATUS), g_strWaitColorRtlFileError[0]);
            EXPECT_FALSE(Enabled(d, IDOK));
        });
        // The file error's message, which only a check result of -1 brings.
        EXPECT_EQ(boxes, std::vector<CString>{g_strColorRtlFileError[0]});
        ExpectPageCleared();
        EXPECT_EQ(g_printTab.m_ripFileC1A.m_pFile, nullptr);
    }
}

TEST_F(PrintTabTest, ARowThatFillsItsBufferPassesTheCheck)
{
    WriteFile("wide.rtl", WideRowFile(1032));
    Open();
    TickErrorCheck();
    OpenFile("wide.rtl", LetCheckRun);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(Enabled(page, IDC_PRINT_START));
}

TEST_F(PrintTabTest, WithoutTheCheckAFileIsOnlyOpenedAndItsHeaderRead)
{
    WriteFile("header.rtl", SoundFile(Header(40, 5, 12)));
    Open();
    // No check runs: no dialog is answered.
    OpenFile("header.rtl");
    EXPECT_EQ(boxes, std::vector<CString>{g_strColor1RtlFileError[0]});
    ExpectPageCleared();

    // A job's file that went missing, as the job tab loads it through the page.
    boxes.clear();
    Rtl().m_strFilePath = JobPath("gone.rtl");
    EXPECT_EQ(Rtl().CheckAndLoadFile(), -1);
    EXPECT_EQ(boxes, std::vector<CString>{g_strCanNotOpenRtlFile[0]});
    ExpectPageCleared();
}

TEST_F(PrintTabTest, ATwoLayerJobChecksItsFileOnceAndKeepsTheFirstReaderOpen)
{
    WriteFile("layers.rtl", SoundFile(Header(40, 5)));
    Open();
    TickErrorCheck();
    g_bPrintFromPrintTab = 0; // as the job tab loads a job of the list
    const CString strWidthShown = Text(Rtl(), IDC_RTL_WIDTH);
    page.m_rtlPageC1A.m_strFilePath = JobPath("layers.rtl");
    page.m_rtlPageC1B.m_strFilePath = JobPath("layers.rtl");
    pt::OnNextModal(LetCheckRun);
    ASSERT_EQ(page.m_rtlPageC1A.CheckAndLoadFile(), 0);
    // The second page's load runs no check, which would close the first reader.
    ASSERT_EQ(page.m_rtlPageC1B.CheckAndLoadFile(), 0);
    EXPECT_NE(g_printTab.m_ripFileC1A.m_pFile, nullptr);
    EXPECT_NE(g_printTab.m_ripFileC1B.m_pFile, nullptr);
    EXPECT_TRUE(boxes.empty());
    // The job's load left the page as it was.
    EXPECT_EQ(Text(Rtl(), IDC_RTL_WIDTH), strWidthShown);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_FILE_PATH), "");
}

TEST_F(PrintTabTest, CancelBeforeTheFirstTickChecksNothingAndSaysCancelled)
{
    WriteFile("sound.rtl", SoundFile(Header(40, 5)));
    Open();
    TickErrorCheck();
    OpenFile("sound.rtl", [](CDialog& d) {
        EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/rtl_error_check_en.png"));
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(boxes, std::vector<CString>{g_strRtlErrorCheckCanceled[0]});
    ExpectPageCleared();

    // In Korean, the status and the buttons follow the language.
    g_nLanguage = 1;
    boxes.clear();
    OpenFile("sound.rtl", [&](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_RTL_ERR_CHK_STATUS), g_strWaitColorRtlFileError[1]);
        EXPECT_EQ(Text(d, IDCANCEL), g_strCancel[1]);
        EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/rtl_error_check_ko.png"));
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(boxes, std::vector<CString>{g_strRtlErrorCheckCanceled[1]});
}

// ---- the page's settings ----

TEST_F(PrintTabTest, TheOptionsGoToTheReaderAndTheStartsHeaderReadKeepsTheOperatorsChoices)
{
    WriteFile("uni.rtl", SoundFile(WithM(Header(40, 5), 0, 1)));
    Open();
    OpenFile("uni.rtl");
    CRipFile& rip = g_printTab.m_ripFileC1A;
    EXPECT_EQ(Text(Rtl(), IDC_RTL_DIRECTION), g_strUni[0]);
    EXPECT_EQ(rip.m_nPrintDir, 1);
    ASSERT_TRUE(pt::Click(Rtl(), IDC_RTL_DIRECTION));
    EXPECT_EQ(Text(Rtl(), IDC_RTL_DIRECTION), g_strBi[0]);
    EXPECT_EQ(rip.m_nPrintDir, 0);
    ASSERT_TRUE(pt::Click(Rtl(), IDC_RTL_DOUBLE_STRIKE));
    ASSERT_TRUE(pt::Click(Rtl(), IDC_RTL_VERT_MIRROR));
    EXPECT_EQ(rip.m_nDoubleStrike, 3);
    EXPECT_EQ(rip.m_bVertMirror, 1);
    EXPECT_EQ(rip.m_bHoriMirror, 0);
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_INTERLEAVE2));
    // The start reads the header again: the operator's direction, Double Strike and
    // interleave stay.
    ASSERT_EQ(page.ReloadJobHeader(), 0);
    EXPECT_EQ(rip.m_nPrintDir, 0);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_DIRECTION), g_strBi[0]);
    EXPECT_EQ(rip.m_nDoubleStrike, 3);
    EXPECT_EQ(Rtl().IsDlgButtonChecked(IDC_RTL_DOUBLE_STRIKE), BST_CHECKED);
    EXPECT_EQ(page.InterleaveOfBoxes(), 2);
    EXPECT_EQ(screen.printJob.m_nRtlInterleave, 2);
    // Opening the file again takes the file's own.
    OpenFile("uni.rtl");
    EXPECT_EQ(rip.m_nPrintDir, 1);
    EXPECT_EQ(rip.m_nDoubleStrike, 0);
    EXPECT_EQ(Rtl().IsDlgButtonChecked(IDC_RTL_DOUBLE_STRIKE), BST_UNCHECKED);
    EXPECT_EQ(page.InterleaveOfBoxes(), 0);
}

TEST_F(PrintTabTest, TheKeyPadsStoreThePagesEntriesInTheirUnitsAndTheStartTakesThem)
{
    struct Entry {
        UINT nButton;
        const char* typed;
        int PrintTabValues::*pEntry;
        int nValue;
        const char* shown;
    };
    const Entry entries[] = {
        {IDC_PRINT_LEFT_MARGIN, "12.5", &PrintTabValues::m_nRtlLeftMargin, 125, "12.5"},
        {IDC_PRINT_TOP_MARGIN, "-50.5", &PrintTabValues::m_nRtlTopMargin, -505, "-50.5"},
        {IDC_PRINT_RIGHT_MARGIN, "30", &PrintTabValues::m_nRtlRightMargin, 30, "30"},
        {IDC_PRINT_BACK_COPY_NUMBER, "5", &PrintTabValues::m_nBackCopyNumber, 5, "5"},
        {IDC_PRINT_BACK_COPY_MARGIN, "12", &PrintTabValues::m_nBackCopyMargin, 12, "12"},
        {IDC_PRINT_SIDE_COPY_NUMBER, "3", &PrintTabValues::m_nSideCopyNumber, 3, "3"},
        {IDC_PRINT_SIDE_COPY_MARGIN, "100.0", &PrintTabValues::m_nSideCopyMargin, 1000, "100.0"},
    };
    Open();
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.typed);
        pt::OnNextModal([&](CDialog& d) { screentest::TypeOnKeyPad(d, e.typed); });
        ASSERT_TRUE(pt::Click(page, e.nButton));
        EXPECT_EQ(page.*e.pEntry, e.nValue);
        EXPECT_EQ(Text(page, e.nButton), e.shown);
    }

    // The start sets the whole job block from the entries, whatever another print left there.
    PrintTabJobValues& job = g_printTab;
    job.m_nColorBandMargin = 28;
    job.m_bPrintByLength = 1;
    job.m_nWidthLines = 900;
    job.m_nLengthLines = 700;
    page.SetJobBlock();
    EXPECT_EQ(job.m_nRtlLeftMargin, 125);
    EXPECT_EQ(job.m_nRtlTopMargin, -505);
    EXPECT_EQ(job.m_nRtlRightMargin, 30);
    EXPECT_EQ(job.m_nBackCopyNumber, 5);
    EXPECT_EQ(job.m_nBackCopyMargin, 12);
    EXPECT_EQ(job.m_nSideCopyNumber, 3);
    EXPECT_EQ(job.m_dSideCopyNumber, 3.0);
    EXPECT_EQ(job.m_dSideCopyMargin, 100.0);
    EXPECT_EQ(job.m_nSideCopyMarginDots600, 2362);
    EXPECT_EQ(job.m_nSideCopyMarginDots300, 1181);
    EXPECT_EQ(job.m_nColorBandMargin, 0);
    EXPECT_EQ(job.m_bPrintByLength, 0);
    EXPECT_EQ(job.m_nWidthLines, 0);
    EXPECT_EQ(job.m_nLengthLines, 0);

    // A margin outside the model's limits is refused by the key pad; the value stays.
    screentest::KeyPadSeen seen;
    screentest::CancelNextKeyPad(seen);
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_LEFT_MARGIN));
    EXPECT_EQ(seen.dMax, 1700.0);
    EXPECT_EQ(page.m_nRtlLeftMargin, 125);
}

TEST_F(PrintTabTest, ThePageShowsItsOwnEntriesWhateverTheJobBlockHolds)
{
    Open();
    // A job-list job with a colour band past the margin, and its copies.
    PrintTabJobValues& job = g_printTab;
    job.m_nRtlLeftMargin = -210;
    job.m_nBackCopyNumber = 3937;
    job.m_nSideCopyNumber = 18;
    page.OnTabActivated();
    EXPECT_EQ(Text(page, IDC_PRINT_LEFT_MARGIN), "0.0");
    EXPECT_EQ(Text(page, IDC_PRINT_BACK_COPY_NUMBER), "1");
    EXPECT_EQ(Text(page, IDC_PRINT_SIDE_COPY_NUMBER), "1");
    // What the page edits and prints is its own entry.
    pt::OnNextModal([](CDialog& d) { screentest::TypeOnKeyPad(d, "2"); });
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_BACK_COPY_NUMBER));
    EXPECT_EQ(page.m_nBackCopyNumber, 2);
    EXPECT_EQ(job.m_nBackCopyNumber, 3937);
}

TEST_F(PrintTabTest, TheInterleaveBoxesExcludeEachOtherAndSetTheJobsChoice)
{
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_INTERLEAVE1));
    EXPECT_EQ(page.InterleaveOfBoxes(), 1);
    EXPECT_EQ(screen.printJob.m_nRtlInterleave, 1);
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_INTERLEAVE2));
    EXPECT_EQ(page.InterleaveOfBoxes(), 2);
    EXPECT_EQ(screen.printJob.m_nRtlInterleave, 2);
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_INTERLEAVE2));
    EXPECT_EQ(page.InterleaveOfBoxes(), 0);
    EXPECT_EQ(screen.printJob.m_nRtlInterleave, 0);
}

TEST_F(PrintTabTest, TheUiStatesLockWhatAPrintMayNotChange)
{
    Open();
    page.SetUiState(kPrintUiPrinting);
    EXPECT_FALSE(Enabled(page, IDC_PRINT_INTERLEAVE1));
    EXPECT_FALSE(Enabled(page, IDC_PRINT_LEFT_MARGIN));
    EXPECT_FALSE(Enabled(page, IDC_PRINT_BACK_COPY_NUMBER));
    EXPECT_FALSE(screen.mainButtons[1004]);
    EXPECT_EQ(screen.mainButtons.count(1009), 0u); // Spiral stays as it is
    // Paused: the margins across may change, nothing else of the job.
    page.SetUiState(kPrintUiPaused);
    EXPECT_TRUE(Enabled(page, IDC_PRINT_LEFT_MARGIN));
    EXPECT_TRUE(Enabled(page, IDC_PRINT_RIGHT_MARGIN));
    EXPECT_FALSE(Enabled(page, IDC_PRINT_TOP_MARGIN));
    EXPECT_FALSE(Enabled(page, IDC_PRINT_SIDE_COPY_NUMBER));
    EXPECT_TRUE(screen.mainButtons[1004]);
    EXPECT_FALSE(screen.mainButtons[1617]);
    page.SetUiState(kPrintUiStopped);
    EXPECT_TRUE(Enabled(page, IDC_PRINT_INTERLEAVE1));
    EXPECT_TRUE(Enabled(page, IDC_PRINT_TOP_MARGIN));
    EXPECT_TRUE(screen.mainButtons[1009]);
}

TEST_F(PrintTabTest, CancelAnsweredNoAfterAPauseThatFailedPausesNothing)
{
    Open();
    page.m_bPrintRunning = 1;
    pt::AnswerNextModal(IDCANCEL);
    page.OnBnClickedCancel();
    // The one pause the Cancel button asked for, none after the answer.
    EXPECT_EQ(screen.pauseWaits, std::vector<int>{1});
    EXPECT_EQ(page.m_bPrintPaused, 0);
    EXPECT_EQ(page.m_bPausedForCancel, 0);
    page.m_bPrintRunning = 0;
}

TEST_F(PrintTabTest, AFailedCancelKeepsThePauseOfAJobThatGoesOnAsTheOperatorsOwn)
{
    Open();
    page.m_bPrintRunning = 1;
    screen.runPrintPauseWait = [](int) { return IDOK; };
    screen.runPrintCancelWait = [](int, int) { return IDCANCEL; };
    // Yes: the Cancel button's pause, then a cancel that fails.
    pt::AnswerNextModal(IDOK);
    page.OnBnClickedCancel();
    EXPECT_EQ(screen.cancelWaits.size(), 1u);
    EXPECT_EQ(page.m_bPrintRunning, 1);
    EXPECT_EQ(page.m_bPrintPaused, 1);
    EXPECT_TRUE(screen.bPauseLampLit);
    EXPECT_EQ(Text(page, IDC_PRINT_START), g_strResume[0]);
    EXPECT_EQ(page.m_bPausedForCancel, 0);
    // That pause is now the operator's: No leaves it.
    pt::AnswerNextModal(IDCANCEL);
    page.OnBnClickedCancel();
    EXPECT_EQ(screen.pauseWaits, std::vector<int>{1});
    EXPECT_EQ(page.m_bPrintPaused, 1);
    page.m_bPrintRunning = 0;
    page.m_bPrintPaused = 0;
}

TEST_F(PrintTabTest, TheImageViewShowsTheColourPaneOfTheOpenedFile)
{
    WriteFile("view.rtl", SoundFile(Header(40, 5)));
    WriteFile("view.bmp", jobtest::Bmp(1000, 500));
    Open();
    OpenFile("view.rtl");
    ASSERT_TRUE(pt::Click(page, IDC_PRINT_IMAGE_VIEW));
    CImageViewDlg& view = page.m_dlgImageView;
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_EQ(Text(view, IDC_IMAGE_VIEW_PANE0), "Color");
    EXPECT_EQ(Text(view, IDC_IMAGE_VIEW_PANE1), "Unused");
    EXPECT_TRUE(view.m_grpPane[0].IsWindowEnabled());
    EXPECT_FALSE(view.m_grpPane[3].IsWindowEnabled());
    EXPECT_EQ(view.m_bPaneShow[0], 1);
    EXPECT_EQ(view.m_strPanePath[0], Rtl().m_strFilePath);
    // The panes are read at a paint, which the first picture makes; the second shows them.
    const std::string strPicture = pt::OutputFolder() + "/image_view_en.png";
    EXPECT_TRUE(pt::RenderToPng(view, strPicture));
    EXPECT_TRUE(pt::RenderToPng(view, strPicture));
    BITMAP bm{};
    ASSERT_NE(view.m_picPane[0].GetBitmap(), nullptr);
    ASSERT_GT(GetObject(view.m_picPane[0].GetBitmap(), sizeof(bm), &bm), 0);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(370, 185));
    EXPECT_EQ(view.m_picPane[1].GetBitmap(), nullptr);
    g_nLanguage = 1;
    view.ApplyCaptions();
    EXPECT_TRUE(pt::RenderToPng(view, pt::OutputFolder() + "/image_view_ko.png"));
}

TEST_F(PrintTabTest, PicturesEmptyAndWithAFileInEnglishAndKorean)
{
    WriteFile("shown.rtl", SoundFile(WithM(Header(1200, 600, 0), 1, 1)));
    WriteFile("shown.bmp", jobtest::Bmp(600, 300));
    Open();
    EXPECT_EQ(Text(page, IDC_PRINT_INTERLEAVE1), g_strInterleave[0]);
    EXPECT_EQ(Text(page, IDC_PRINT_START), g_strStart[0]);
    EXPECT_FALSE(Enabled(page, IDC_PRINT_START));
    EXPECT_FALSE(Enabled(page, IDC_PRINT_CANCEL));
    EXPECT_EQ(Text(Rtl(), IDC_RTL_C_SPEED), "18000");
    EXPECT_EQ(Text(Rtl(), IDC_RTL_F_SPEED), "120");
    EXPECT_EQ(page.m_ctrlInnerTab.GetItemCount(), 1);
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/print_tab_empty_en.png"));
    OpenFile("shown.rtl");
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/print_tab_file_en.png"));

    g_nLanguage = 1;
    page.ApplyCaptions();
    page.OnLanguageChanged();
    // The language switch builds the RTL page again, without its file.
    EXPECT_EQ(Text(page, IDC_PRINT_INTERLEAVE1), g_strInterleave[1]);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_OPEN), g_strOpen[1]);
    EXPECT_EQ(Text(Rtl(), IDC_RTL_WIDTH), g_strWidthMmNone[1]);
    EXPECT_EQ(Text(page, IDC_PRINT_START), g_strStart[1]);
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/print_tab_empty_ko.png"));
    OpenFile("shown.rtl");
    EXPECT_EQ(Text(Rtl(), IDC_RTL_INTERLEAVE), g_strInterleaveYes[1]);
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/print_tab_file_ko.png"));
    EXPECT_TRUE(boxes.empty());
}

TEST(PreviewPicture, AnImageFitsItsBoxByItsLimitingSide)
{
    const struct {
        int nWidth, nHeight, nBoxWidth, nBoxHeight, cx, cy;
        // clang-format off
    } cases[] = {
        {1000, 500, 370, 235, 370, 185},
        {100, 400, 370, 235, 58, 235},
        {370, 235, 370, 235, 370, 235},
        {300, 600, 224, 150, 75, 150},
        {10, 10, 224, 150, 150, 150},  // a small image grows to the box
        {0, 0, 370, 235, 370, 235},
    };
    // clang-format on
    for (const auto& c : cases) {
        int cx = -1;
        int cy = -1;
        FitImageToBox(c.nWidth, c.nHeight, c.nBoxWidth, c.nBoxHeight, cx, cy);
        EXPECT_EQ(CSize(cx, cy), CSize(c.cx, c.cy)) << c.nWidth << " x " << c.nHeight;
    }
    int cx = 11;
    int cy = 22;
    FitImageFileToBox("D:\\PX-7362\\RIPFILE\\none.bmp", 370, 235, cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(11, 22));
    EXPECT_EQ(PreviewPathOf("D:\\a\\job1.rtl"), "D:\\a\\job1.bmp");
}

} // namespace
