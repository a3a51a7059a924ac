// The factory page's files as its Load and Save use them: the applied settings a management
// file fills (within their limits, and up to a fault), the bytes both files are saved as, the
// message of each refused file and the folders a path must lie in.

#include "settings_files_test.h"

#include "app/helmo_dlg.h"
#include "platform/byte_order.h"
#include "platform/message_box.h"
#include "platform/test_seam.h"
#include "screens/host/program_settings.h"
#include "screens/host/save_target.h"
#include "screens/settings/ship_file_commands.h"
#include "support/temp_dir.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Calls the read and write functions of the management file and the feed table directly on a main
// dialog, without a page or its dialogs. A test sets applied values or writes a file into the
// sandbox, calls one function and checks its result of 0 or -1, the values or bytes, and the
// message boxes kept in boxes. The base class makes the dialog the screen host; this one makes it
// the link host as well and puts the previous one back.
class ShipFileCommandsTest : public settingstest::SettingsFilesTest {
protected:
    ShipFileCommandsTest()
    {
        m_previousLink = g_pLinkHost;
        g_pLinkHost = &main;
    }
    // Runs before the base class destroys main, so the global does not point to a dialog that is
    // gone.
    ~ShipFileCommandsTest() override { g_pLinkHost = m_previousLink; }

    // Gives the tests a complete, valid file that they can change or cut. Its check does not stop
    // the test: if the save fails, the text returned is whatever can be read, or empty.
    std::string SavedManagementFile()
    {
        EXPECT_EQ(WriteManagementFile("D:\\PX-7362\\CONFIG\\m.mst", main), 0);
        return ReadText("PX-7362/CONFIG/m.mst");
    }

private:
    CGuiLinkHost* m_previousLink = nullptr;
};

TEST_F(ShipFileCommandsTest, SaveWritesTheAppliedSettingsLineByLineWithCrLf)
{
    main.m_tabShip.m_strPrinterSerialNo = "SN-7";
    main.m_tabShip.m_nPrintOrigin = -150;
    main.m_tabShip.m_nHeadGap0Reference = 420;
    // Element 31 belongs to the line HeadUnitVoltage_C_U4, and element 0 to HeadUnitVoltage_Y_U1,
    // which the load test uses.
    main.m_tabCalibration.m_nHeadUnitVolt[31] = 33;
    main.m_tabShip.m_nCompensationLessMoveMinus[5] = 17;
    main.m_tabSetting.m_nWingSensorOnOff = 0;
    main.m_tabShip.m_nPrintOriginEdit = 999; // an edit not applied is not saved
    const std::string text = SavedManagementFile();
    // Searching backwards from position 0 can match at the start alone, so 0 means that the text
    // begins with these lines.
    EXPECT_EQ(text.rfind("ManagermentSettingFile\r\nSystemReference:PrinterSerialNo = SN-7\r\n"
                         "SystemReference:PrintOrigin = -150\r\n",
                         0),
              0u)
        << text;
    // The leading CR LF ties each match to the start of a line. The last entry spans two lines and
    // so checks their order too.
    for (const char* pszLine :
         {"\r\nSystemReference:HeadBeltReference = 420\r\n", "\r\nHEAD:HeadUnitVoltage_C_U4 = 33\r\n",
          "\r\nLinearFeedCompen:1800IL_CompLessMoveMinus = 17\r\netc:BuzzerBeepEnable = 0\r\n"})
        EXPECT_NE(text.find(pszLine), std::string::npos) << pszLine;
    // Counts line ends, the header's included, so an entry added to or dropped from the file
    // changes the number.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 108);
}

TEST_F(ShipFileCommandsTest, LoadTakesEveryEntryIntoItsSettingWithinItsLimits)
{
    main.m_tabShip.m_strPrinterSerialNo = "SN-9";
    main.m_tabShip.m_nBeltLength = 1234567;
    main.m_tabShip.m_nHeaterControlTemperature[6] = 250;
    main.m_tabCalibration.m_nHeadVoltAdjust[7] = -5;
    std::string text = SavedManagementFile();
    // Values beyond their settings' limits.
    const auto replace
        = [&](const std::string& what, const std::string& by) { text.replace(text.find(what), what.size(), by); };
    // Needs the saved origin to be 200. If the text is not found, find returns npos and replace
    // throws, so the test cannot go on with an unchanged file.
    replace("SystemReference:PrintOrigin = 200", "SystemReference:PrintOrigin = 99999");
    replace("HEAD:HeadUnitVoltage_Y_U1 = 0", "HEAD:HeadUnitVoltage_Y_U1 = 300");
    WriteText("PX-7362/CONFIG/in.mst", text);
    // Changed after the save, so the values checked below can have come just from the file.
    main.m_tabShip.m_strPrinterSerialNo = "other";
    main.m_tabShip.m_nBeltLength = 0;
    main.m_tabShip.m_nHeaterControlTemperature[6] = 100;
    main.m_tabCalibration.m_nHeadVoltAdjust[7] = 0;

    EXPECT_EQ(ReadManagementFile("D:\\PX-7362\\CONFIG\\in.mst", main), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(main.m_tabShip.m_strPrinterSerialNo, "SN-9");
    EXPECT_EQ(main.m_tabShip.m_nBeltLength, 1234567);
    EXPECT_EQ(main.m_tabShip.m_nHeaterControlTemperature[6], 250);
    EXPECT_EQ(main.m_tabCalibration.m_nHeadVoltAdjust[7], -5);
    // 99999 was cut to the limit of 2000, and the voltage of 300 to 40 in the next check, with no
    // message for either.
    EXPECT_EQ(main.m_tabShip.m_nPrintOrigin, 2000);
    EXPECT_EQ(main.m_tabCalibration.m_nHeadUnitVolt[0], 40);
}

TEST_F(ShipFileCommandsTest, AFileCutShortChangesNothing)
{
    std::string text = SavedManagementFile();
    std::size_t n = 0;
    // Each round moves n just past the next line feed, so after five rounds it is the length of
    // the first five lines and the cut falls between two lines.
    for (int k = 0; k < 5; ++k)
        n = text.find('\n', n) + 1;
    const std::string shortFile = text.substr(0, n); // header, serial, origin, purging, heater off
    WriteText("PX-7362/CONFIG/cut.mst", shortFile);
    main.m_tabShip.m_nPrintOrigin = 77;
    main.m_tabShip.m_nKindOfInk = 2;
    EXPECT_EQ(ReadManagementFile("D:\\PX-7362\\CONFIG\\cut.mst", main), -1);
    EXPECT_EQ(boxes, std::vector<std::string>{g_strFileErrorLoadFail[0]});
    EXPECT_EQ(main.m_tabShip.m_nPrintOrigin, 77) << "read before the cut, not taken";
    EXPECT_EQ(main.m_tabShip.m_nKindOfInk, 2) << "after the cut";
}

TEST_F(ShipFileCommandsTest, PickedFilesAreReadWhereverTheyAreAndSavesStayInTheDriveTreeWithTheirMessage)
{
    WriteText("elsewhere.mst", SavedManagementFile());
    // The two steps up lead from CONFIG to the root of D:, so the file is read from outside the
    // configuration folder.
    EXPECT_EQ(ReadManagementFile("D:\\PX-7362\\CONFIG\\..\\..\\elsewhere.mst", main), 0);
    EXPECT_TRUE(boxes.empty());
    const CString strOutsideMst((sandbox.dir().path() + "/outside.mst").c_str());
    const CString strOutsideTxt((sandbox.dir().path() + "/outside.txt").c_str());
    EXPECT_EQ(WriteManagementFile(strOutsideMst, main), -1);
    BYTE table[kFeedCompTableBytes] = {};
    EXPECT_EQ(WriteFeedCompFile(strOutsideTxt, table), -1);
    // A refused save must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(sandbox.dir().path() + "/outside.mst"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.dir().path() + "/outside.txt"));
    // The feed table's refusal is told too, not only the caller's Save Fail.
    EXPECT_EQ(boxes, (std::vector<std::string>{SaveTargetRefusal(strOutsideMst).GetString(),
                                               SaveTargetRefusal(strOutsideTxt).GetString()}));
}

TEST_F(ShipFileCommandsTest, TheFeedTableIsSavedWithCrLfAndReadBack)
{
    BYTE table[kFeedCompTableBytes] = {};
    StoreLE16(table, static_cast<WORD>(-7));
    StoreLE16(table + 2 * 176, 321);
    StoreLE16(table + 2 * 177, 555); // not in the file
    ASSERT_EQ(WriteFeedCompFile("D:\\feed.txt", table), 0);
    const std::string text = ReadText("feed.txt");
    EXPECT_EQ(text.rfind("1,\t-7\r\n2,\t0\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "177,\t321\r\n");

    BYTE back[kFeedCompTableBytes];
    // A fill that is not zero shows that reading sets entry 177 to 0 although the file has no line
    // for it; left alone it would read 0xEEEE.
    std::memset(back, 0xEE, sizeof back);
    ASSERT_EQ(ReadFeedCompFile("D:\\feed.txt", back), 0);
    EXPECT_EQ(static_cast<short>(LoadLE16(back)), -7);
    EXPECT_EQ(LoadLE16(back + 2 * 176), 321);
    EXPECT_EQ(LoadLE16(back + 2 * 177), 0);
}

// The three texts skip from index 2 to 4, use a semicolon for the comma, and end after two
// entries. Each has its own message.
TEST_F(ShipFileCommandsTest, EachRefusedFeedTableHasItsMessageAndLeavesTheTable)
{
    const struct {
        const char* pszText;
        const char* pszMessage;
    } kCases[] = {
        {"1,\t5\n2,\t6\n4,\t7\n", "Load File : Index Error !"},
        {"1;\t5\n", g_strFileFormatErrorLoadFail[0]},
        {"1,\t5\n2,\t6\n", g_strFileErrorLoadFail[0]},
    };
    for (const auto& c : kCases) {
        boxes.clear();
        WriteText("bad.txt", c.pszText);
        BYTE table[kFeedCompTableBytes];
        std::memset(table, 0x11, sizeof table);
        EXPECT_EQ(ReadFeedCompFile("D:\\bad.txt", table), -1);
        EXPECT_EQ(boxes, std::vector<std::string>{c.pszMessage});
        // Storing the first entry of the first or third text at once would have made this byte 5.
        EXPECT_EQ(table[0], 0x11);
    }
    boxes.clear();
    BYTE table[kFeedCompTableBytes] = {};
    EXPECT_EQ(ReadFeedCompFile("D:\\missing.txt", table), -1);
    // Stops the test if there is no box, before the next line reads the first one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("missing.txt"), std::string::npos);
}

} // namespace
