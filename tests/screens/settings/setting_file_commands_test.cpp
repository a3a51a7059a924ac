// The settings file as Load and Save use it: the bytes Save writes, what Load takes into the
// applied settings, and the message and the untouched settings of each refused file.

#include "settings_files_test.h"

#include "app/helmo_dlg.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/test_seam.h"
#include "screens/host/save_target.h"
#include "screens/settings/setting_file_commands.h"
#include "support/temp_dir.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class SettingFileCommandsTest : public settingstest::SettingsFilesTest {
protected:
    static constexpr const char* kConfigFolder = "PX-7362/CONFIG/";

    // The same file has two names: ConfigFile gives its place in the sandbox, for the test's own
    // access, and ConfigPath the D: path that is handed to the code under test.
    std::string ConfigFile(const std::string& name) const { return DriveFile(kConfigFolder + name); }
    static CString ConfigPath(const std::string& name) { return CString(("D:\\PX-7362\\CONFIG\\" + name).c_str()); }

    void WriteText(const std::string& name, const std::string& text) const
    {
        // The class name is needed: this function hides the base's one of the same name, and an
        // unqualified call would call itself.
        SettingsFilesTest::WriteText(kConfigFolder + name, text);
    }
    std::string ReadText(const std::string& name) const { return SettingsFilesTest::ReadText(kConfigFolder + name); }
};

// Applied values unlike the defaults, each a value its setting allows.
void SetApplied(CHelmoDlg& d)
{
    SettingTabValues& s = d.m_tabSetting;
    s.m_nBeltTestSpeed = 50;
    s.m_nBeltTestDirection = 1;
    s.m_nWinderMode = 0;
    s.m_nWinderDirection = 1;
    s.m_nUnwinderDirection = 1;
    s.m_nBeltCleaningReleaseTime = 17;
    s.m_nBeltCleaningAtPowerDown = 1;
    s.m_nHeadCleaningInterval = 30;
    s.m_nHeadCleaningAtPowerOn = 1;
    s.m_nHeadCleaningAtPowerDown = 1;
    s.m_nWrinkleSensorOnOff = 0;
    s.m_nMediaEndOnOff = 0;
    s.m_nAbnormalSensorOnOff = 0;
    s.m_nWingSensorOnOff = 0;
    s.m_nEndFeedingON = 0;
    // The drop size belongs to the factory page's values, although it is saved in the same file as
    // the user settings.
    d.m_tabShip.m_nMaxDrop = 1;
}

// The order is that of kSettingFileKeys, which the reader insists on. The numbers are those of
// SetApplied, and the refused files below are made by editing this text, so the three change
// together.
const std::string kGolden = "SettingFile\r\n"
                            "BeltTest:BeltSpeed = 50\r\n"
                            "BeltTest:Direction = 1\r\n"
                            "WinderDirection:WinderMode = 0\r\n"
                            "WinderDirection:WinderDir = 1\r\n"
                            "WinderDirection:UnwinderDir = 1\r\n"
                            "BeltCleaning:ReleaseTime = 17\r\n"
                            "BeltCleaning:AtPowerDown = 1\r\n"
                            "HeadCleaning:Interval = 30\r\n"
                            "HeadCleaning:AtPowerOn = 1\r\n"
                            "HeadCleaning:AtPowerDown = 1\r\n"
                            "SensorOnOff:Wrinkle = 0\r\n"
                            "SensorOnOff:MediaEnd = 0\r\n"
                            "SensorOnOff:Abnormal = 0\r\n"
                            "SensorOnOff:Wing = 0\r\n"
                            "AutoFeeding:AutoFeeding = 0\r\n"
                            "MaxDrop:MaxDrop = 1\r\n";

TEST_F(SettingFileCommandsTest, SaveWritesTheAppliedValuesAndLoadTakesThemBack)
{
    SetApplied(main);
    ASSERT_EQ(WriteSettingFile(ConfigPath("a.sei"), AppliedSettingFileValues(main)), 0);
    EXPECT_EQ(ReadText("a.sei"), kGolden);
    EXPECT_TRUE(boxes.empty());

    // A second dialog with settings of its own, so that what is compared below has come through
    // the file and not from main.
    CHelmoDlg fresh;
    fresh.CreateRegistryKey();
    fresh.LoadSettings();
    const int nWingBefore = fresh.m_tabSetting.m_nWingSensorOnOff;
    // Loading has two steps: ReadSettingFile fills only this copy, and StoreSettingFileValues then
    // puts it into the dialog. A refused file can therefore be dropped before any setting changes.
    SettingFileValues values = AppliedSettingFileValues(fresh);
    ASSERT_EQ(ReadSettingFile(ConfigPath("a.sei"), values), 0);
    StoreSettingFileValues(fresh, values);
    const SettingFileValues loaded = AppliedSettingFileValues(fresh);
    const SettingFileValues saved = AppliedSettingFileValues(main);
    for (int k = 0; k < kSettingFileKeyCount; ++k) {
        // The wing entry is read like the others but left out when storing, so it is checked on
        // its own against the value from before the load.
        if (k != kSeiWingSensor) {
            EXPECT_EQ(loaded.anValue[k], saved.anValue[k]) << kSettingFileKeys[k].pszKey;
        }
    }
    EXPECT_EQ(fresh.m_tabSetting.m_nWingSensorOnOff, nWingBefore) << "the wing entry is never stored";
}

TEST_F(SettingFileCommandsTest, LoadedValuesAreKeptWithinTheirSettingsLimits)
{
    SettingFileValues values;
    // 500 is above every limit checked here, and each setting ends at its own maximum: 100 for the
    // speed, 60 for the interval, 1 for the switches. Out-of-range numbers are pulled to the
    // nearest limit, not refused.
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        values.anValue[k] = 500;
    values.anValue[5] = -3; // release time, 1..20
    StoreSettingFileValues(main, values);
    const SettingTabValues& s = main.m_tabSetting;
    EXPECT_EQ(s.m_nBeltTestSpeed, 100);
    EXPECT_EQ(s.m_nBeltCleaningReleaseTime, 1);
    EXPECT_EQ(s.m_nHeadCleaningInterval, 60);
    EXPECT_EQ(s.m_nWinderDirection, 1);
    EXPECT_EQ(s.m_nEndFeedingON, 1);
    EXPECT_EQ(main.m_tabShip.m_nMaxDrop, 1);
}

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    // Changes the first occurrence only. If from is not in the text, find gives npos and replace
    // throws std::out_of_range, so an outdated case cannot pass unedited.
    s.replace(s.find(from), from.size(), to);
    return s;
}

struct RefusedFile {
    const char* name;
    std::string text;
    // Points to a table of texts; the test expects the first of them in the box.
    const char* const* message;
};

void PrintTo(const RefusedFile& c, std::ostream* os)
{
    *os << c.name;
}

// The base is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SettingFileLoadRefused : public SettingFileCommandsTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(SettingFileLoadRefused, ShowsItsMessageAndChangesNoSetting)
{
    const RefusedFile& c = GetParam();
    WriteText("bad.sei", c.text);
    SettingFileValues values = AppliedSettingFileValues(main);
    const SettingFileValues before = values;
    EXPECT_EQ(ReadSettingFile(ConfigPath("bad.sei"), values), -1);
    // Stops the test unless there is exactly one box, since the next line reads the first element.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.message[0]);
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        EXPECT_EQ(values.anValue[k], before.anValue[k]) << kSettingFileKeys[k].pszKey;
}

// A wrong word gives the format message, and a number that cannot be read gives the file message.
// CutBeforeLastValue drops the last three characters, the digit 1 and its line end, so the file
// stops after the equals sign. In LinesOutOfOrder, Wrinkle is first renamed to # so that MediaEnd
// can take its name; the key at Wrinkle's place no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingFileLoadRefused,
    ::testing::Values(
        RefusedFile{"Empty", "", g_strFileErrorLoadFail},
        RefusedFile{"OtherHeader", Replace(kGolden, "SettingFile", "ShipFile"), g_strFileFormatErrorLoadFail},
        RefusedFile{"NoBlanksAtFirstEquals", Replace(kGolden, "BeltSpeed = 50", "BeltSpeed=50"),
                    g_strFileFormatErrorLoadFail},
        RefusedFile{"ThirdKeyMisspelt", Replace(kGolden, "WinderMode", "WinderMod"), g_strFileFormatErrorLoadFail},
        RefusedFile{"KeyInLowerCase", Replace(kGolden, "SensorOnOff:Wing", "sensoronoff:wing"),
                    g_strFileFormatErrorLoadFail},
        RefusedFile{"WordForNumber", Replace(kGolden, "Interval = 30", "Interval = thirty"), g_strFileErrorLoadFail},
        RefusedFile{"CutBeforeLastValue", kGolden.substr(0, kGolden.size() - 3), g_strFileErrorLoadFail},
        RefusedFile{
            "LinesOutOfOrder",
            Replace(Replace(kGolden, "SensorOnOff:Wrinkle", "#"), "SensorOnOff:MediaEnd", "SensorOnOff:Wrinkle"),
            g_strFileFormatErrorLoadFail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingFileCommandsTest, AFileWithLineFeedsOnlyLoads)
{
    std::string text = kGolden;
    // Each pass erases one character at the match, the carriage return, and leaves the line feed.
    // The loop ends when no pair is left.
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;)
        text.erase(pos, 1);
    WriteText("lf.sei", text);
    SettingFileValues values;
    EXPECT_EQ(ReadSettingFile(ConfigPath("lf.sei"), values), 0);
    EXPECT_EQ(values.anValue[kSeiMaxDrop], 1);
    EXPECT_EQ(values.anValue[5], 17);
}

TEST_F(SettingFileCommandsTest, APickedFileIsReadWhereverItIsAndASaveOutsideTheDriveTreeIsRefused)
{
    // A plain path in the sandbox, outside its drive folder. Reading accepts it, while saving
    // checks the target first.
    const std::string outside = sandbox.dir().path() + "/x.sei";
    std::ofstream(outside, std::ios::binary) << kGolden;
    boxes.clear();
    SettingFileValues values;
    EXPECT_EQ(ReadSettingFile(outside.c_str(), values), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(WriteSettingFile(outside.c_str(), AppliedSettingFileValues(main)), -1);
    EXPECT_EQ(boxes, std::vector<std::string>{SaveTargetRefusal(outside.c_str()).GetString()});
    // main holds other values than kGolden here, since SetApplied was not called, so a save that
    // had gone through would show in the file.
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kGolden) << "not replaced";
}

TEST_F(SettingFileCommandsTest, ASaveThatCannotOpenItsFileKeepsNothingHalfWritten)
{
    // The folder named missing does not exist, so the file cannot be opened for writing, and the
    // save does not create the folder.
    const CString strPath = ConfigPath("missing\\a.sei");
    EXPECT_EQ(WriteSettingFile(strPath, AppliedSettingFileValues(main)), -1);
    CString strMessage;
    strMessage.Format(g_strFileOpenErrorSaveFail[0], strPath.GetString());
    EXPECT_EQ(boxes, std::vector<std::string>{strMessage.GetString()});
    // Catches a temporary file left behind as well as a partly written target.
    EXPECT_TRUE(std::filesystem::is_empty(sandbox.driveD() + "/PX-7362/CONFIG"));

    boxes.clear();
    SettingFileValues values;
    EXPECT_EQ(ReadSettingFile(strPath, values), -1);
    // Loading from the same path has its own text, again with the path filled in.
    strMessage.Format(g_strFileOpenErrorLoadFail[0], strPath.GetString());
    EXPECT_EQ(boxes, std::vector<std::string>{strMessage.GetString()});
}

} // namespace
