// The user settings page against the simulated controller: Apply's three blocks and what a
// refused one does, the unit notice, Revert, the settings file commands, and its pictures.

#include "screens/support/link_dialog_test.h"

#include "frame.h"

#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/host/program_settings.h"
#include "screens/settings/setting_tab.h"
#include "screens/support/page_test.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <filesystem>
#include <fstream>

namespace {

namespace pt = platform::test;

// Drives the page by clicking its buttons or setting its edit copies, then compares the applied
// values in screens, the requests the simulated machine recorded and the texts shown. An edit
// stays in the page until Apply copies it to the applied values; Revert or a new showing
// overwrites it from them. Modal dialogs run inside the click that opens them, so a test queues
// its answers first, in the order the dialogs will open. The page's own message dialogs end up in
// notices, while the other message boxes are found in boxes.texts.
constexpr UINT IDC_BELT_SPEED = 1621;
constexpr UINT IDC_BELT_DIRECTION = 1623;
constexpr UINT IDC_BELT_SPEED_UNIT = 1828;
constexpr UINT IDC_WRINKLE_SENSOR = 1645;
constexpr UINT IDC_WING_SENSOR = 1648;
constexpr UINT IDC_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_LOAD = 1651;
constexpr UINT IDC_SAVE = 1652;
constexpr UINT IDC_REVERT = 1653;
constexpr UINT IDC_APPLY = 1654;
constexpr UINT IDC_UNIT_SYSTEM = 1292;
constexpr UINT IDC_HEAD_UP_DOWN = 1291;

// Shows the page on known applied values and connects the link, so a test starts with edits equal
// to those values. The unit system is a global and is set before the page is shown, because the
// captions depend on it.
class SettingTabTest : public screentest::PageTest<screentest::LinkDialogTest> {
protected:
    SettingTabTest()
    {
        g_nUnitSystem = 0;
        SettingTabValues& s = screens.setting;
        // The list is positional and follows the field order of SettingTabValues: the leading 10
        // and 0 are the belt test speed and direction that the load test expects to find
        // unchanged. A field inserted in that struct shifts the values after it.
        s = SettingTabValues{10, 0, 1, 0, 0, 5, 0, 60, 0, 0, 1, 1, 1, 1, 1};
        EXPECT_TRUE(ShowPage(page, IDD_SETTING_TAB));
        page.OnTabActivated();
        // The load test relies on this range: a file's speed of 500 ends as 100.
        screens.settingLimits["Belt Test Speed"] = {10, 100};
        ConnectLink();
    }
    // Tests in one process share the global, so a test that switched to inches must not pass that
    // on.
    ~SettingTabTest() override { g_nUnitSystem = 0; }

    // The next notice, answered with OK; its text goes to notices.
    void AnswerNotice()
    {
        // The handler is used for one modal, so a notice without a call of its own has no answer
        // here. The cast is unchecked: the dialog it meets must be a CMessageDlg, which is why the
        // queue order matters.
        pt::OnNextModal([this](CDialog& d) {
            notices.push_back(static_cast<CMessageDlg&>(d).m_strMessage);
            pt::Click(d, IDOK);
        });
    }
    // Apply: the wait dialog runs by itself, then its notice.
    void Apply()
    {
        // The empty handler takes the wait dialog's turn and lets it close by itself. Without it
        // the notice handler would be given the wait dialog.
        pt::OnNextModal([](CDialog&) {});
        AnswerNotice();
        pt::Click(page, IDC_APPLY);
    }
    // Searches the recorded requests from the oldest and returns a copy of the data of the first
    // write to the address, or an empty vector if there was none. After a second Apply it would
    // still return the first one's data.
    std::vector<BYTE> Written(WORD wAddress)
    {
        return Machine([&](CSimMachine& m) {
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == wAddress)
                    return r.data;
            return std::vector<BYTE>{};
        });
    }

    screentest::CTestScreenHost screens;
    CSettingTab page;
    std::vector<CString> notices;
};

// Builds an expected register block from width and value pairs, low byte first. {2, -200} is
// 0xFF38 in 16 bits and gives 38 FF; {2, 1500} is 0x05DC and gives DC 05. The widths must not add
// up to more than nLength, as the index is not checked.
std::vector<BYTE> Le(std::initializer_list<std::pair<int, int>> fields, int nLength)
{
    // Bytes past the listed fields stay zero, so comparing with the whole vector also checks the
    // unused tail of the block.
    std::vector<BYTE> v(nLength, 0);
    int nOffset = 0;
    for (const auto& [nWidth, nValue] : fields) {
        // The value is made unsigned before the shift, so a negative one gives its two's
        // complement bytes.
        for (int k = 0; k < nWidth; ++k)
            v[nOffset + k] = static_cast<BYTE>(static_cast<unsigned>(nValue) >> (8 * k));
        nOffset += nWidth;
    }
    return v;
}

struct ApplyCase {
    const char* name;
    SettingTabEdits edits;
};

// GoogleTest picks this overload up by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ApplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingTabApply : public SettingTabTest, public ::testing::WithParamInterface<ApplyCase> {};

// The blocks mix this page's edits with applied values of other pages, so both sources are set
// before Apply. In the options block the listed fields cover 18 of 32 bytes; bytes 15 and 16 must
// be zero even in the cases where the head cleaning at power on or power down edit is 1.
TEST_P(SettingTabApply, SendsTheThreeBlocksOfTheEditedValues)
{
    const SettingTabEdits& e = GetParam().edits;
    // Assigns just the SettingTabEdits part of the page, which replaces all its edit copies at
    // once without a click.
    static_cast<SettingTabEdits&>(page) = e;
    // Mostly distinct numbers, so that two swapped fields show up as a difference.
    screens.control.m_nCleaningMode = 2;
    screens.control.m_nIonizerEnable = 1;
    screens.ship.m_nHeaterOffTime = 9;
    screens.ship.m_nSafetySensor = 1;
    screens.ship.m_nPrintOrigin = -200;
    screens.ship.m_nPurgingTime = 1500;
    screens.ship.m_nHeadGapReference = 12;
    screens.calibration.m_nHeadTempLimit = 450;
    screens.calibration.m_nHeadGapSet = 80;
    // This gap comes from the link host's values, not from screens; it is the 300 at byte 8 of the
    // system reference block.
    host.ship.m_nHeadGap0Reference = 300;
    // Chooses compensation set 3, so the array elements with index 3 below are the ones expected
    // in the linear feed block.
    screens.ship.m_nCalibValue = 3;
    screens.ship.m_nFeedCompensationNotApply = 0;
    screens.ship.m_nCompensationDiffAreaUm[3] = 11;
    screens.ship.m_nCompensationRetryNumber[3] = 12;
    screens.ship.m_nCompensationFirstMinusValue[3] = 350;
    screens.ship.m_nCompensationMoreMoveMinus[3] = 14;
    screens.ship.m_nCompensationLessMoveMinus[3] = 15;
    Apply();

    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas applied."});
    EXPECT_EQ(screens.nSaves, 1);
    EXPECT_EQ(screens.setting.m_nWrinkleSensorOnOff, e.m_nWrinkleSensorOnOffEdit);
    EXPECT_EQ(screens.ship.m_nMaxDrop, e.m_nMaxDropEdit);
    // clang-format off
    EXPECT_EQ(Written(REG_MACHINE_OPTIONS),
              Le({{1, e.m_nHeadCleaningIntervalEdit}, {1, 2}, {1, e.m_nBeltCleaningReleaseTimeEdit}, {1, 9},
                  {1, e.m_nBeltCleaningAtPowerDownEdit}, {1, e.m_nWingSensorOnOffEdit}, {1, 1},
                  {1, e.m_nWinderModeEdit}, {1, e.m_nWinderDirectionEdit}, {1, e.m_nUnwinderDirectionEdit}, {1, 1},
                  {1, screens.ship.m_nBuzzerBeepEnable}, {1, e.m_nAbnormalSensorOnOffEdit},
                  {1, e.m_nMediaEndOnOffEdit}, {1, e.m_nWrinkleSensorOnOffEdit}, {2, 0}, {1, e.m_nEndFeedingONEdit}},
                 32));
    // clang-format on
    EXPECT_EQ(Written(REG_SYSTEM_REFERENCE),
              Le({{2, -200}, {2, 1500}, {2, 450}, {2, 12}, {2, 300}, {2, 80}, {1, e.m_nMaxDropEdit}}, 16));
    // Single bytes are followed by three zero bytes, which puts the four byte fields at offsets 4,
    // 12, 16 and 20. The value 350 needs two bytes, so a field written as one byte would fail.
    EXPECT_EQ(Written(REG_LINEAR_FEED_COMPEN),
              Le({{1, 1}, {3, 0}, {4, 11}, {1, 12}, {3, 0}, {4, 350}, {4, 14}, {4, 15}}, 32));
}

// Makes one set of edits per case. The flags alternate along the list: base 0 gives 0, 1, 0, 1 and
// so on, base 1 the opposite, so between them each flag is tried with both values. Base 2 repeats
// the flags of base 0 with other times.
SettingTabEdits Edits(int nBase)
{
    SettingTabEdits e;
    // clang-format off
    int* const p[] = {&e.m_nBeltTestDirectionEdit, &e.m_nWinderModeEdit, &e.m_nWinderDirectionEdit,
                      &e.m_nUnwinderDirectionEdit, &e.m_nBeltCleaningAtPowerDownEdit, &e.m_nHeadCleaningAtPowerOnEdit,
                      &e.m_nHeadCleaningAtPowerDownEdit, &e.m_nWrinkleSensorOnOffEdit, &e.m_nMediaEndOnOffEdit,
                      &e.m_nAbnormalSensorOnOffEdit, &e.m_nWingSensorOnOffEdit, &e.m_nEndFeedingONEdit,
                      &e.m_nMaxDropEdit};
    // clang-format on
    for (int k = 0; k < 13; ++k)
        *p[k] = (k + nBase) % 2;
    e.m_nBeltTestSpeedEdit = 50;
    // The bases 0, 1 and 2 give release times 3, 4 and 5 and cleaning intervals 0, 30 and 60.
    e.m_nBeltCleaningReleaseTimeEdit = 3 + nBase;
    e.m_nHeadCleaningIntervalEdit = 30 * nBase;
    return e;
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores and needs each one to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, SettingTabApply,
                         ::testing::Values(ApplyCase{"EvenOn", Edits(0)}, ApplyCase{"OddOn", Edits(1)},
                                           ApplyCase{"Hour", Edits(2)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingTabTest, ARefusedBlockIsReportedAndTheOthersAreStillWritten)
{
    for (const WORD wRefused : {REG_MACHINE_OPTIONS, REG_SYSTEM_REFERENCE, REG_LINEAR_FEED_COMPEN}) {
        Machine([&](CSimMachine& m) {
            // Removes the fault of the previous round, so that one block at a time is refused.
            m.Faults().Clear();
            m.Faults().Add({SimReplyFault::NoReply, wRefused, sim::kCmdWrite, -1});
        });
        // Requests add up over the rounds, so the check below compares with this count. It also
        // holds when the last block is the refused one: the machine records the request although
        // it sends no reply.
        const int nWritesBefore = Requests(sim::kCmdWrite, REG_LINEAR_FEED_COMPEN);
        boxes.texts.clear();
        notices.clear();
        page.m_nWrinkleSensorOnOffEdit = 0;
        Apply();
        EXPECT_EQ(boxes.texts, std::vector<CString>{g_strPleaseRetrySetting[0]}) << wRefused;
        EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nApply Fail."}) << wRefused;
        EXPECT_GT(Requests(sim::kCmdWrite, REG_LINEAR_FEED_COMPEN), nWritesBefore) << "the last block still goes out";
        EXPECT_EQ(screens.setting.m_nWrinkleSensorOnOff, 0) << "the applied values and the registry keep the edit";
    }
    // One save per Apply, although each of the three failed.
    EXPECT_EQ(screens.nSaves, 3);
}

// With the action delay at 0 the simulated lift does not hold up the wait dialog. Dialogs recorded
// earlier are discarded first, so the comparison shows that the click opened this one and no
// other.
TEST_F(SettingTabTest, HeadUpDownRunsTheHeadLiftToggle)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HEAD_UPDOWN_START, 0); });
    pt::TakeOpenedModals();
    pt::OnNextModal([](CDialog&) {});
    pt::Click(page, IDC_HEAD_UP_DOWN);
    EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{IDD_HEAD_UP_DN_WAIT_DLG});
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_HEAD_UPDOWN_START), 1);
}

// Closing the dialog before its first tick ends Apply as a failure with none of the three blocks
// sent.
TEST_F(SettingTabTest, TheWaitDialogClosedBeforeItsFirstTickWritesNothing)
{
    pt::OnNextModal([](CDialog& d) { pt::CloseBox(d); });
    AnswerNotice();
    pt::Click(page, IDC_APPLY);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nApply Fail."});
    for (const WORD wBlock : {REG_MACHINE_OPTIONS, REG_SYSTEM_REFERENCE, REG_LINEAR_FEED_COMPEN})
        EXPECT_EQ(Requests(sim::kCmdWrite, wBlock), 0);
    // The edits are applied and saved even though the sending never began.
    EXPECT_EQ(screens.nSaves, 1);
}

TEST_F(SettingTabTest, TheUnitNoticeFollowsOnlyAnApplyThatChangedTheUnits)
{
    // The round without a toggle runs first and has to leave the units at 0, since the second
    // round's click counts on switching from there to "US".
    for (const bool bToggle : {false, true}) {
        boxes.texts.clear();
        notices.clear();
        if (bToggle)
            pt::Click(page, IDC_UNIT_SYSTEM);
        EXPECT_EQ(Text(IDC_UNIT_SYSTEM), bToggle ? "US" : "Non-US");
        EXPECT_EQ(g_nUnitSystem, 0) << "only Apply changes the units";
        Apply();
        EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas applied."});
        EXPECT_EQ(boxes.texts, bToggle ? std::vector<CString>{g_strPleaseReRunProgramUnit[0]} : std::vector<CString>{});
    }
    EXPECT_EQ(g_nUnitSystem, 1);
    // The speed's unit follows at the next refresh of the captions.
    EXPECT_EQ(Text(IDC_BELT_SPEED_UNIT), "mm/s");
    page.OnTabActivated();
    EXPECT_EQ(Text(IDC_BELT_SPEED_UNIT), "Inch/s");
}

TEST_F(SettingTabTest, RevertAndEachShowingDropTheEdits)
{
    // The applied values are wrinkle sensor 1 and direction 0, so one click each shows "OFF" and
    // "Backward" and gives Revert two edits to undo.
    pt::Click(page, IDC_WRINKLE_SENSOR);
    pt::Click(page, IDC_BELT_DIRECTION);
    EXPECT_EQ(Text(IDC_WRINKLE_SENSOR), "OFF");
    EXPECT_EQ(Text(IDC_BELT_DIRECTION), "Backward");
    AnswerNotice();
    pt::Click(page, IDC_REVERT);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas reverted."});
    EXPECT_EQ(Text(IDC_WRINKLE_SENSOR), "ON");
    EXPECT_EQ(Text(IDC_BELT_DIRECTION), "Forward");

    // The same edit again, dropped this time by showing the page instead of by Revert.
    pt::Click(page, IDC_WRINKLE_SENSOR);
    page.OnTabActivated();
    EXPECT_EQ(page.m_nWrinkleSensorOnOffEdit, 1);
    // The collision sensor button only shows the factory page's switch.
    screens.setting.m_nWingSensorOnOff = 0;
    page.OnTabActivated();
    pt::Click(page, IDC_WING_SENSOR);
    EXPECT_EQ(Text(IDC_WING_SENSOR), "OFF");
    EXPECT_EQ(page.m_nWingSensorOnOffEdit, 0);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_MACHINE_OPTIONS), 0);
}

// The choices are offered in inches: 100 mm is 100 / 25.4 = 3.937, shown as "3.94". Choosing it
// must store 100; a value computed back from the rounded text would be 100.076.
TEST_F(SettingTabTest, TheBeltSpeedChoiceOffersInchesAndKeepsMillimetres)
{
    g_nUnitSystem = 1;
    page.OnTabActivated();
    std::vector<CString> offered;
    pt::OnNextModal([&](CDialog& d) {
        // Reads the four choice buttons before one is clicked, because the click ends the dialog.
        for (UINT nID = 1003; nID < 1007; ++nID) {
            CString s;
            d.GetDlgItemText(static_cast<int>(nID), s);
            offered.push_back(s);
        }
        pt::Click(d, 1006);
    });
    pt::Click(page, IDC_BELT_SPEED);
    EXPECT_EQ(offered, (std::vector<CString>{"0.39", "0.79", "1.97", "3.94"}));
    EXPECT_EQ(page.m_nBeltTestSpeedEdit, 100);
    EXPECT_EQ(Text(IDC_BELT_SPEED), "3.94");
}

TEST_F(SettingTabTest, PicturesInEnglishAndKoreanMetricAndInch)
{
    for (const int nUnits : {0, 1}) {
        for (const int nLanguage : {0, 1}) {
            g_nLanguage = nLanguage;
            g_nUnitSystem = nUnits;
            // As the main dialog's language switch does it.
            page.ApplyCaptions();
            page.OnLanguageChanged();
            page.OnTabActivated();
            EXPECT_EQ(Text(IDC_WRINKLE_SENSOR), g_strOn[nLanguage]);
            EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/setting_tab_" + (nUnits == 0 ? "metric_" : "inch_")
                                                  + (nLanguage == 0 ? "en" : "ko") + ".png"));
        }
    }
    // The fixture's destructor resets the unit system but not the language, so the test has to do
    // it.
    g_nLanguage = 0;
}

// Adds the configuration folder on the sandbox's D: drive. The page is already shown by then, as
// the base constructor runs first.
class SettingTabFileTest : public SettingTabTest {
protected:
    SettingTabFileTest() { std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/CONFIG"); }
    std::string ConfigFile(const std::string& name) const { return sandbox.driveD() + "/PX-7362/CONFIG/" + name; }
};

TEST_F(SettingTabFileTest, SaveWritesTheAppliedValuesNotTheEdits)
{
    // The edit is now 0 while the applied value is still 1, so the line found in the file tells
    // which of the two was saved.
    pt::Click(page, IDC_WRINKLE_SENSOR); // not applied
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\user.sei");
    AnswerNotice();
    pt::Click(page, IDC_SAVE);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nSave OK"});
    // Binary mode keeps the CR LF pairs, which the search below includes.
    std::ifstream in(ConfigFile("user.sei"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("SensorOnOff:Wrinkle = 1\r\n"), std::string::npos) << text;
}

TEST_F(SettingTabFileTest, SaveWithoutTheFolderSaysSoAndShowsNoDialog)
{
    // The constructor made the folder, so it is taken away again. No file dialog answer or notice
    // is queued, because the page should stop at the message box.
    std::filesystem::remove_all(sandbox.driveD() + "/PX-7362/CONFIG");
    pt::Click(page, IDC_SAVE);
    EXPECT_EQ(boxes.texts, std::vector<CString>{CString("[D:\\PX-7362\\CONFIG] - ") + g_strDirectoryDoesNotExist[0]});
}

TEST_F(SettingTabFileTest, LoadTakesAWholeFileAndRefusesABrokenOneUntouched)
{
    std::string text = "SettingFile\r\n";
    const char* const keys[] = {"BeltTest:BeltSpeed",          "BeltTest:Direction",
                                "WinderDirection:WinderMode",  "WinderDirection:WinderDir",
                                "WinderDirection:UnwinderDir", "BeltCleaning:ReleaseTime",
                                "BeltCleaning:AtPowerDown",    "HeadCleaning:Interval",
                                "HeadCleaning:AtPowerOn",      "HeadCleaning:AtPowerDown",
                                "SensorOnOff:Wrinkle",         "SensorOnOff:MediaEnd",
                                "SensorOnOff:Abnormal",        "SensorOnOff:Wing",
                                "AutoFeeding:AutoFeeding",     "MaxDrop:MaxDrop"};
    // Matched to keys by index. The speed of 500 lies above the limit of 100, and the wing entry
    // is 0 while the applied value is 1, so both show how the load treats them.
    const int values[] = {500, 1, 0, 1, 1, 7, 1, 30, 1, 1, 0, 0, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k)
        text += std::string(keys[k]) + " = " + std::to_string(values[k]) + "\r\n";
    std::ofstream(ConfigFile("good.sei"), std::ios::binary) << text;
    std::string broken = text;
    // Spoils the key of the third entry. The speed and direction before it are well formed, so a
    // reader that stored entries as it went would leave traces of them in the checks below.
    broken.replace(broken.find("WinderMode"), 10, "WinderMod");
    std::ofstream(ConfigFile("broken.sei"), std::ios::binary) << broken;

    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\broken.sei");
    AnswerNotice();
    pt::Click(page, IDC_LOAD);
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strFileFormatErrorLoadFail[0]});
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad Fail"});
    EXPECT_EQ(screens.setting.m_nBeltTestSpeed, 10) << "nothing of a broken file is taken";
    EXPECT_EQ(screens.setting.m_nBeltTestDirection, 0);
    EXPECT_EQ(Text(IDC_LOAD_FILE_PATH), "");
    // The failed load has also counted one save; the good one below makes it two.
    EXPECT_EQ(screens.nSaves, 1);

    notices.clear();
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\good.sei");
    AnswerNotice();
    pt::Click(page, IDC_LOAD);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    EXPECT_EQ(screens.setting.m_nBeltTestSpeed, 100) << "kept within the setting's limits";
    EXPECT_EQ(screens.setting.m_nBeltCleaningReleaseTime, 7);
    EXPECT_EQ(screens.setting.m_nWingSensorOnOff, 1) << "the wing entry is not taken";
    EXPECT_EQ(screens.ship.m_nMaxDrop, 1);
    EXPECT_EQ(g_nUnitSystem, 0);
    EXPECT_EQ(page.m_nBeltCleaningReleaseTimeEdit, 7) << "the page shows what was loaded";
    EXPECT_EQ(Text(IDC_LOAD_FILE_PATH), "D:\\PX-7362\\CONFIG\\good.sei");
    EXPECT_EQ(screens.nSaves, 2);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_MACHINE_OPTIONS), 0) << "a load sends nothing";
}

} // namespace
