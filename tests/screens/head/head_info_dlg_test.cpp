// The head information dialog against scripted head records: the request, the ready poll and
// the eight record reads, the list's rows, the CSV export and a reading that fails part-way.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "platform/files.h"
#include "screens/head/head_info_dlg.h"
#include "support/temp_dir.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace {

// A head's record as the controller sends it: bytes 0-13 as stored, the drive number at 14-21,
// byte 22 unused, the unit voltages at 23-26.
std::vector<BYTE> ControllerRecord(const char* pszSerial, int nAdjVolt, int nStop, std::array<int, 4> delays,
                                   ULONGLONG ullDrive, std::array<int, 4> units)
{
    // Bytes 27 to 31 keep the zero they start with. The serial loop copies eight characters
    // without looking for an end, so pszSerial must hold at least eight. Values are narrowed to a
    // byte: 0xFB stays 251 here and is later shown as -0.5[V], because the voltage is read back as
    // signed tenths, -5.
    std::vector<BYTE> r(32, 0);
    for (int i = 0; i < 8; ++i)
        r[i] = static_cast<BYTE>(pszSerial[i]);
    r[8] = static_cast<BYTE>(nAdjVolt);
    r[9] = static_cast<BYTE>(nStop);
    for (int i = 0; i < 4; ++i) {
        r[10 + i] = static_cast<BYTE>(delays[i]);
        r[23 + i] = static_cast<BYTE>(units[i]);
    }
    // Lowest byte first: 77 puts 77 in byte 14 and zeros in 15 to 21, while 18446744073709551615
    // fills all eight with 0xFF.
    for (int i = 0; i < 8; ++i)
        r[14 + i] = static_cast<BYTE>(ullDrive >> (8 * i));
    r[22] = 0xEE; // not used: must not reach any cell
    return r;
}

class HeadInfoDlgTest : public headtest::HeadScreenTest {
protected:
    HeadInfoDlgTest()
    {
        // Slots lie four register addresses apart, so these six take offsets 8 to 28. Serial,
        // voltage, first delay and drive number carry k, so a record that lands in the wrong row
        // is noticed.
        for (int k = 2; k < 8; ++k) {
            const std::string serial = "SERIAL0" + std::to_string(k);
            SetRegister(WORD(REG_HEAD_INFO_RECORD + 4 * k),
                        ControllerRecord(serial.c_str(), k, 0, {k, 0, 0, 0}, 1000 + k, {100, 101, 102, 103}));
        }
        SetRegister(REG_HEAD_INFO_RECORD, ControllerRecord("ABCDEFGH", 25, 0, {1, 2, 3, 4}, 77, {150, 151, 152, 153}));
        // The awkward values sit together here: a serial that starts like a formula, a negative
        // voltage, a stop value above 1, a delay of 10 and the largest 64-bit drive number.
        SetRegister(WORD(REG_HEAD_INFO_RECORD + 4),
                    ControllerRecord("=SUM(A1)", 0xFB, 2, {10, 0, 9, 1}, 18446744073709551615ULL, {0, 0, 0, 255}));
    }
    // Runs the dialog until its list is filled, then fn, then OK.
    INT_PTR RunFilled(std::function<void(CDialog&)> fn)
    {
        return Run(dlg, [&, fn = std::move(fn)](CDialog& d) {
            // A timeout is only recorded, not fatal, so fn and the OK click still run and the
            // modal dialog can close.
            EXPECT_TRUE(helmo_test::RunUntil([&] { return dlg.m_nStep == 200; }));
            fn(d);
            platform::test::Click(d, IDOK);
        });
    }
    CHeadInfoDlg dlg;
    helmo_test::TempDir dir;
};

TEST_F(HeadInfoDlgTest, ListsTheEightRecordsAndShowsThemInEnglishAndKorean)
{
    // With this ink kind slot 5 is expected as "V"; the export test leaves the kind alone and
    // expects "B" there.
    screen.ship.m_nKindOfInk = 1;
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CHeadInfoDlg dlgInfo;
        Run(dlgInfo, [&](CDialog& d) {
            // Checked before messages are pumped, while the reading is still under way; after the
            // wait below the button has to be enabled.
            EXPECT_FALSE(d.GetDlgItem(IDC_HEAD_INFO_EXPORT)->IsWindowEnabled());
            ASSERT_TRUE(helmo_test::RunUntil([&] { return dlgInfo.m_nStep == 200; }));
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(IDC_HEAD_INFO_EXPORT)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_HEAD_INFO_LIST)->IsWindowEnabled()) << "the list only displays";
            CListCtrl& list = dlgInfo.m_listHeadInfo;
            ASSERT_EQ(list.GetItemCount(), 8);
            const std::vector<CString> row0{
                "Y", "ABCDEFGH", "2.5[V]", "1/2/3/4", "CONTINUANCE", "77", "15.0  15.1  15.2  15.3"};
            // The delay cell adds the value to the character '0', so 10 becomes ':'. The stop
            // value 2 shows as CONTINUANCE here, although the CSV gives STO for the same record.
            const std::vector<CString> row1{
                "R", "=SUM(A1)", "-0.5[V]", ":/0/9/1", "CONTINUANCE", "18446744073709551615", "0.0  0.0  0.0  25.5"};
            for (int c = 0; c < 7; ++c) {
                EXPECT_EQ(list.GetItemText(0, c), row0[c]) << "column " << c;
                EXPECT_EQ(list.GetItemText(1, c), row1[c]) << "column " << c;
            }
            EXPECT_EQ(list.GetItemText(5, 0), "V");
            EXPECT_EQ(list.GetItemText(7, 1), "SERIAL07");
            headtest::PictureInLanguage(d, "head_info");
            platform::test::Click(d, IDOK);
        });
    }
    // One request for each of the two dialogs, one per language; likewise each record is read
    // twice in all.
    EXPECT_EQ(Written(REG_HEAD_INFO_REQUEST), (std::vector<std::vector<BYTE>>(2, {1, 0, 0, 0})));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Reads(WORD(REG_HEAD_INFO_RECORD + 4 * k)), 2) << "record " << k;
    EXPECT_EQ(Reads(WORD(REG_HEAD_INFO_RECORD + 32)), 0) << "the ninth slot is never read";
}

TEST_F(HeadInfoDlgTest, ExportsTheGoldenCsv)
{
    // Saves go into drive D: only.
    const std::string path = sandbox.driveD() + "/heads.csv";
    // The folder stands for D:, so it must exist before the dialog saves to D:\heads.csv.
    std::filesystem::create_directories(sandbox.driveD());
    CString strMessage;
    RunFilled([&](CDialog& d) {
        // The file name and the message handler must both be in place before the click, because
        // the export opens those two modals in turn.
        platform::test::AnswerNextFileDialog("D:\\heads.csv");
        platform::test::OnNextModal([&](CDialog& box) {
            strMessage = static_cast<CMessageDlg&>(box).m_strMessage;
            platform::test::Click(box, IDOK);
        });
        platform::test::Click(d, IDC_HEAD_INFO_EXPORT);
    });
    EXPECT_EQ(strMessage, g_strSaveOk[0]);
    // The file ends its lines with CR LF, while HeadInfoCsvLine by itself is expected to end them
    // with a lone LF.
    std::string expected = "Head,Serial No,Adj.Volt,Dly Sel,Stop Func.,Drive No.,Unit Volt\r\n";
    expected += std::string("Y,") + "ABCDEFGH," + "2.5[V]," + "1/2/3/4," + "CONTINUANCE," + "77,"
                + "15.0  15.1  15.2  15.3\r\n";
    // The CSV departs from the list in three fields: the serial gets an apostrophe and quotes so
    // that a spreadsheet keeps it as text, the delay 10 is written in decimal, and a stop value
    // other than 0 gives STO padded to the length of CONTINUANCE.
    expected += std::string("R,") + "\"'=SUM(A1)\"," + "-0.5[V]," + "10/0/9/1," + "STO        ,"
                + "18446744073709551615," + "0.0  0.0  0.0  25.5\r\n";
    const char* const letters[] = {"O", "M", "K", "B", "Gy", "C"};
    // The voltage is in tenths, so k = 7 gives "0.7[V]", the letter "C" and drive number 1007.
    for (int k = 2; k < 8; ++k)
        expected += std::string(letters[k - 2]) + ",SERIAL0" + std::to_string(k) + "," + std::to_string(k / 10) + "."
                    + std::to_string(k % 10) + "[V]," + std::to_string(k) + "/0/0/0,CONTINUANCE,"
                    + std::to_string(1000 + k) + ",10.0  10.1  10.2  10.3\r\n";
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(CString(path), written));
    EXPECT_EQ(written, expected);
}

TEST_F(HeadInfoDlgTest, AnExportThatCannotBeWrittenSaysSaveFail)
{
    CString strMessage;
    std::filesystem::create_directories(sandbox.driveD());
    RunFilled([&](CDialog& d) {
        // The drive folder exists but the subfolder does not, so opening the file is what fails.
        platform::test::AnswerNextFileDialog("D:\\no-such-folder\\heads.csv");
        platform::test::OnNextModal([&](CDialog& box) {
            strMessage = static_cast<CMessageDlg&>(box).m_strMessage;
            platform::test::Click(box, IDOK);
        });
        platform::test::Click(d, IDC_HEAD_INFO_EXPORT);
    });
    EXPECT_EQ(strMessage, g_strSaveFail[0]);
}

TEST_F(HeadInfoDlgTest, AReadingThatFailsPartWayEndsWithCancelAndKeepsOnlyWhatWasRead)
{
    FillSampleHeadInfo(Link().GetControlTabReplies().m_HeadInfo); // as from an earlier reading
    // Offset 8 is slot 2, so slots 0 and 1 are read before the failure.
    AddFault({SimReplyFault::NoReply, WORD(REG_HEAD_INFO_RECORD + 8), std::nullopt, -1});
    EXPECT_EQ(Run(dlg), IDCANCEL);
    const HeadInfoRecord* records = Link().GetControlTabReplies().m_HeadInfo;
    EXPECT_EQ(records[0].ullDriveNo, 77u);
    EXPECT_EQ(records[1].chAdjVolt, -5);
    // The sample data put -122 in this slot, so a zero can only come from the clearing.
    EXPECT_EQ(records[5].chAdjVolt, 0) << "an earlier reading is cleared when the dialog opens";
    EXPECT_EQ(records[kHeadInfoSlots - 1].ullDriveNo, 0u) << "every slot is cleared";
    // Offset 12 is slot 3: after slot 2 fails, the dialog does not go on to the next record.
    EXPECT_EQ(Reads(WORD(REG_HEAD_INFO_RECORD + 12)), 0);
}

TEST_F(HeadInfoDlgTest, AReadyValueOtherThanOneKeepsPolling)
{
    Machine([](CSimMachine& m) { m.SetActionOutcome(REG_HEAD_INFO_REQUEST, 2); });
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      // Several reads of the ready register show that a value of 2 neither ends
                      // the dialog nor moves it on; step 1 is still the polling step.
                      EXPECT_TRUE(helmo_test::RunUntil([&] { return Reads(REG_HEAD_INFO_READY) >= 3; }));
                      EXPECT_EQ(dlg.m_nStep, 1);
                      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
                      platform::test::Click(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(Reads(REG_HEAD_INFO_RECORD), 0);
}

} // namespace
