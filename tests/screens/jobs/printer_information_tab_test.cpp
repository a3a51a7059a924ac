// The printer information page: the drive and length texts for a table of sizes, the page
// on a fixture DriveD folder measured as the file system reports it, an unreadable drive
// that keeps the figures measured before, the values it writes at start and the legend;
// pictures in English and Korean.

#include "platform/installation.h"
#include "platform/static_ctrl.h"
#include "platform/test_seam.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/printer_information_tab.h"
#include "screens/support/page_test.h"
#include "support/temp_dir.h"
#include "test_screen_host.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/statvfs.h>

namespace {

namespace pt = platform::test;

// Checks the texts of the printer information page, first through two plain text functions and
// then on a shown page. The fixture fills the screen host with known values and sets the unit
// system and language to 0; Open then shows the page, which measures the folder set as DriveD. The
// expected usage comes from a separate statvfs call, so that folder must exist before it is
// measured. Two tests point DriveD at a folder that does not exist and set it back at their end,
// because the settings object is shared.
constexpr ULONGLONG kMiB = 1048576ULL;

TEST(PrinterInformationTextsTest, SpoolUsageIsUsedOverTotalInWholeMebibytesAndNeverDividesByZero)
{
    struct Case {
        ULONGLONG nFree;
        ULONGLONG nTotal;
        const char* pszText;
    };
    // Sizes are cut to whole MiB, then divided by 1024: 1000000 MiB is 976.5625, shown as 976.6GB.
    // In the fourth row free space becomes 0 MiB and the total 1 MiB, so the drive is 100% used
    // although both figures show 0.0GB.
    const Case cases[] = {
        {250000 * kMiB, 1000000 * kMiB, "732.4GB / 976.6GB (75%)"},
        {999999 * kMiB, 1000000 * kMiB, "0.0GB / 976.6GB (0%)"},
        {0, 1000000 * kMiB, "976.6GB / 976.6GB (100%)"},
        // Bytes below a whole MiB count nothing.
        {kMiB - 1, 2 * kMiB - 1, "0.0GB / 0.0GB (100%)"},
        {0, 0, "0.0GB / 0.0GB (0%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpoolUsageText(DriveGigabytes(c.nFree), DriveGigabytes(c.nTotal)), c.pszText) << c.pszText;
}

// Metres drop the remainder, so 999 mm is 0. Yards come from the millimetres, not from the cut
// metres: 12345678 / 914.4 is 13501.40, while 12345 m would give 13500.66.
TEST(PrinterInformationTextsTest, TotalPrintedLengthInWholeMetresOrYards)
{
    struct Case {
        ULONGLONG nMm;
        int nUnitSystem;
        const char* pszText;
    };
    const Case cases[] = {
        {12345678, 0, "12345 [m]"},
        {12345678, 1, "13501.40 [yd]"},
        {999, 0, "0 [m]"},
        {0, 1, "0.00 [yd]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalPrintedLengthText(c.nMm, c.nUnitSystem), c.pszText) << c.pszText;
}

class PrinterInformationTabTest : public screentest::PageTest<> {
protected:
    PrinterInformationTabTest()
    {
        pt::App();
        pt::ClearModalAnswers();
        g_nUnitSystem = 0;
        g_nLanguage = 0;
        screens.ship.m_strPrinterSerialNo = "PX7362-0042";
        screens.ship.m_nKindOfInk = 1;
        screens.settings.m_nTotalPrintedLength = 12345678;
    }
    // Both globals outlive the fixture, so they go back to 0 even when a test has failed halfway.
    ~PrinterInformationTabTest() override
    {
        g_nUnitSystem = 0;
        g_nLanguage = 0;
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test still runs on.
    void Open() { ASSERT_TRUE(ShowPage(page, IDD_PRINTER_INFORMATION_TAB)); }
    // What the file system says of the DriveD folder, computed here on its own.
    std::string ExpectedUsage() const
    {
        struct statvfs v {};
        EXPECT_EQ(::statvfs(sandbox.driveD().c_str(), &v), 0);
        // The integer division drops any part of a MiB before the step to GB, the same cut the
        // page makes.
        const auto gb = [](unsigned long long nBytes) { return static_cast<unsigned>(nBytes / kMiB) / 1024.0; };
        // f_blocks counts units of f_frsize, and the cast keeps the product 64 bits wide.
        const double dTotal = gb(static_cast<unsigned long long>(v.f_blocks) * v.f_frsize);
        // f_bavail leaves out blocks reserved for privileged users, so they count as used.
        const double dFree = gb(static_cast<unsigned long long>(v.f_bavail) * v.f_frsize);
        char sz[64];
        std::snprintf(sz, sizeof sz, "%.1fGB / %.1fGB (%d%%)", dTotal - dFree, dTotal,
                      dTotal > 0 ? static_cast<int>((dTotal - dFree) / dTotal * 100) : 0);
        return sz;
    }

    helmo_test::SandboxEnvironment sandbox;
    screentest::CTestScreenHost screens;
    CPrinterInformationTab page;
};

TEST_F(PrinterInformationTabTest, StartUpShowsTheDriveTheTotalsAndTheLegendInEnglishAndKorean)
{
    std::filesystem::create_directories(sandbox.driveD());
    Open();
    EXPECT_EQ(std::string(Text(IDC_INFO_SPOOL_USAGE)), ExpectedUsage());
    EXPECT_TRUE(page.m_bDataDriveMeasured);
    EXPECT_EQ(Text(IDC_INFO_PRINTED_LENGTH), "12345 [m]");
    EXPECT_EQ(Text(IDC_INFO_SERIAL_NO), "PX7362-0042");
    EXPECT_EQ(Text(IDC_INFO_INK_KIND), "Disperse1");
    for (const UINT nID : {IDC_INFO_DRYER, IDC_INFO_FIRMWARE, IDC_INFO_FPGA, IDC_INFO_PRINTED_TIME})
        EXPECT_EQ(Text(nID), "") << nID;
    for (UINT nID = 1656; nID <= 1667; ++nID)
        EXPECT_NE(static_cast<CStatic*>(page.GetDlgItem(static_cast<int>(nID)))->GetBitmap(), nullptr) << nID;

    // What other parts learn is written into the page as it arrives.
    page.SetDlgItemText(IDC_INFO_FIRMWARE, "V1.23");
    page.SetDlgItemText(IDC_INFO_PRINTED_TIME, "12h 3m 4s");
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        page.ApplyCaptions();
        EXPECT_TRUE(pt::RenderToPng(frame, pt::OutputFolder() + "/printer_information_tab_"
                                               + (nLanguage == 0 ? "en" : "ko") + ".png"));
    }
}

TEST_F(PrinterInformationTabTest, EachSelectionMeasuresAgainAndAnUnreadableDriveKeepsTheLastFigures)
{
    std::filesystem::create_directories(sandbox.driveD());
    Open();
    const CString strMeasured = Text(IDC_INFO_SPOOL_USAGE);
    const double dTotal = page.m_dDataDriveTotalGB;

    // The length and unit change along with the drive, to show that a failed measurement does not
    // hold up the other texts: 999 / 914.4 is 1.09 yards.
    screens.settings.m_nTotalPrintedLength = 999;
    g_nUnitSystem = 1;
    CInstallationSettings::Instance().SetString("DriveD", CString((sandbox.driveD() + "/gone").c_str()));
    page.OnTabActivated();
    EXPECT_EQ(Text(IDC_INFO_SPOOL_USAGE), strMeasured);
    EXPECT_EQ(page.m_dDataDriveTotalGB, dTotal);
    EXPECT_EQ(Text(IDC_INFO_PRINTED_LENGTH), "1.09 [yd]");
    CInstallationSettings::Instance().SetString("DriveD", CString(sandbox.driveD().c_str()));
}

TEST_F(PrinterInformationTabTest, ADriveNeverMeasuredShowsNoFigures)
{
    // Set before the page opens, so its very first measurement fails and there are no earlier
    // figures to keep.
    CInstallationSettings::Instance().SetString("DriveD", CString((sandbox.driveD() + "/gone").c_str()));
    Open();
    EXPECT_FALSE(page.m_bDataDriveMeasured);
    EXPECT_EQ(Text(IDC_INFO_SPOOL_USAGE), "");
    CInstallationSettings::Instance().SetString("DriveD", CString(sandbox.driveD().c_str()));
}

} // namespace
