// The calibration table dialog and its file: the cells and their key pads, Clear, the keyboard
// that never closes it, the hand-over of only the even words; Save and Load through their
// dialogs with a file equal to the table written out here from the key list, each broken file
// refused with its message and no cell changed, a value held to what its table byte carries
// with its group's offset, the overwrite question and the typed name.
// Pictures in English and Korean.

#include "calib_test_fixture.h"

#include "screens/calibration/calib_table_dlg.h"
#include "link/parameter_blocks.h"
#include "platform/virtual_keys.h"
#include "screens/support/key_pad_typing.h"
#include "text/texts.h"
#include "screens/input/keypad_all_dlg.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"
#include "support/dialog_text.h"

#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace calibtest;
namespace pt = platform::test;
using helmo_test::Text;

// The keys of cells 0 to 15 as the file names them.
const char* const kKeys[kCalibTableCells] = {
    "Y_N_600", "O_N_600", "K_N_600", "LK_N_600", "Y_IL_600", "O_IL_600", "K_IL_600", "LK_IL_600",
    "Y_N_900", "O_N_900", "K_N_900", "LK_N_900", "Y_IL_900", "O_IL_900", "K_IL_900", "LK_IL_900",
};

using Cells = std::array<int, kCalibTableCells>;

// The expected file is built here without the dialog's own writer, so a change in the written
// layout shows as a difference. A section is its heading, sixteen lines such as "Y_N_600 = -8" and
// an empty line. pszEnd takes the place of each line end, so passing " " puts the whole table on
// one line for the loose layout cases.
std::string TableText(const Cells& hori, const Cells& bidir, const char* pszEnd = "\r\n")
{
    std::ostringstream out;
    out << "Horizontal" << pszEnd;
    for (int k = 0; k < kCalibTableCells; ++k)
        out << kKeys[k] << " = " << hori[k] << pszEnd;
    // The leading pszEnd ends no value line; it makes the empty line between the two sections,
    // which the saved file must hold as well.
    out << pszEnd << "Bidirectional" << pszEnd;
    for (int k = 0; k < kCalibTableCells; ++k)
        out << kKeys[k] << " = " << bidir[k] << pszEnd;
    out << pszEnd;
    return out.str();
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the "\r\n" pairs as they stand, so comparisons with TableText cover the
    // line ends too. A file that cannot be opened gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Within each set all values differ, so two swapped cells are noticed. kHori ends on the key pad's
// limit 50 and kBidir starts on -50. kBefore differs from both in every cell, so a cell that a
// load skipped, or changed by mistake, cannot pass for a right one.
const Cells kHori = {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 50};
const Cells kBidir = {-50, -17, -14, -11, -8, -5, -2, 1, 4, 7, 10, 13, 16, 19, 22, 25};
const Cells kBefore = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// Passing false keeps the base class from connecting the link. These tests work on cells and
// files, and the one that looks at table bytes builds them by direct calls instead of sending
// them.
class CalibTableTest : public CalibTest {
protected:
    CalibTableTest() : CalibTest(false) {}

    // Writes straight into the dialog's members, so call it before Run: the buttons are expected
    // to show what the members hold when the dialog opens.
    static void Fill(CCalibTableDlg& dlg, const Cells& hori, const Cells& bidir)
    {
        std::copy(hori.begin(), hori.end(), dlg.m_nHoriOffset);
        std::copy(bidir.begin(), bidir.end(), dlg.m_nBidirOffset);
    }
    static Cells Hori(const CCalibTableDlg& dlg) { return ToCells(dlg.m_nHoriOffset); }
    static Cells Bidir(const CCalibTableDlg& dlg) { return ToCells(dlg.m_nBidirOffset); }
    // The parameter is a reference to an array of exactly kCalibTableCells ints, so an array of
    // another size does not compile. The copy into a std::array gives a value that EXPECT_EQ can
    // compare cell by cell, where a plain array would compare as a pointer.
    static Cells ToCells(const int (&a)[kCalibTableCells])
    {
        Cells c;
        std::copy(std::begin(a), std::end(a), c.begin());
        return c;
    }
    // A result box: its text is kept and it must offer OK only.
    void AnswerResult()
    {
        // The handler is queued, not run here. Queue it after the answers for the dialogs that
        // open earlier, or it would take one of those for the result box.
        pt::OnNextModal([this](CDialog& d) {
            auto& box = static_cast<CMessageDlg&>(d);
            results.push_back(box.m_strMessage);
            EXPECT_EQ(box.m_bEnableCancel, 0);
            // The caption is expected to hold the No text of the current language even though the
            // button is switched off.
            EXPECT_EQ(box.m_strCancelCaption, g_strNo[g_nLanguage]);
            pt::Click(d, IDOK);
        });
    }
    // Save inside the running dialog: the folder, the name typed on the keyboard, the
    // question answered Yes; then the overwrite question when bExisting, and the result box.
    void Save(CDialog& d, const std::string& folder, const std::string& name, UINT nOverwriteAnswer = 0)
    {
        // Everything is queued before the click at the end, because that click runs the whole
        // chain of nested dialogs before it returns. The order must match the order in which they
        // open: folder, keyboard, question, overwrite question, result.
        pt::AnswerNextFolderDialog(folder.c_str());
        pt::OnNextModal([name](CDialog& keyboard) {
            EXPECT_EQ(keyboard.GetTemplateID(), IDD_KEYPAD_ALL_DLG);
            // PressKey takes virtual key codes, and those of letters equal the capital ASCII
            // letters: 'c' is sent as 0x43, while '0' stays as it is. The cast to unsigned char is
            // there because toupper is undefined for negative values.
            for (const char c : name)
                pt::PressKey(keyboard, static_cast<UINT>(std::toupper(static_cast<unsigned char>(c))));
            pt::Click(keyboard, IDOK);
        });
        pt::OnNextModal([this](CDialog& ask) {
            questions.push_back(static_cast<CMessageDlg&>(ask).m_strMessage);
            pt::Click(ask, IDOK);
        });
        // With 0 no overwrite question is expected and no answer is queued. The base class checks
        // at the end of the test that the queued answers were used, so pass an answer only when
        // the file exists already.
        if (nOverwriteAnswer)
            pt::OnNextModal([this, nOverwriteAnswer](CDialog& ask) {
                questions.push_back(static_cast<CMessageDlg&>(ask).m_strMessage);
                pt::Click(ask, nOverwriteAnswer);
            });
        AnswerResult();
        pt::Click(d, IDC_CALIB_TABLE_SAVE);
    }
    // Load inside the running dialog: the file chosen, the question answered Yes, the result.
    void Load(CDialog& d, const std::string& path)
    {
        // Same pattern as Save: the answers are queued in opening order and the last click runs
        // through them. The text of the question is not kept here, so questions holds entries from
        // Save alone.
        pt::AnswerNextFileDialog(path.c_str());
        pt::AnswerNextModal(IDOK);
        AnswerResult();
        pt::Click(d, IDC_CALIB_TABLE_LOAD);
    }

    // Both lists grow over all dialogs of one test, in the order shown. A test that repeats its
    // steps has to clear them itself, as the language loop does.
    std::vector<CString> results;
    std::vector<CString> questions;
};

TEST_F(CalibTableTest, TheCellsShowTheirValuesAndTheKeyPadHoldsThemToFifty)
{
    CCalibTableDlg dlg;
    Fill(dlg, kHori, kBidir);
    // 75 lies beyond the key pad's limit of 50 but within what a file may carry, so the dialog
    // must neither refuse nor trim it when it opens.
    dlg.m_nHoriOffset[6] = 75; // from a file: shown as it is
    struct Entry {
        UINT nButton;
        const char* title;
        const char* typed;
        bool bTaken;
    };
    // The titles name the section and the colour but not the mode: 1043 edits cell 8, a 900 cell,
    // and is still titled "Bidirectional Y". The buttons 1259, 1010 and 1266 stand for horizontal
    // cells 0, 6 and 15, and 1013, 1050 and 1043 for bidirectional cells 1, 15 and 8.
    const Entry entries[] = {
        {1259, "Horizontal Y", "-50", true},      {1010, "Horizontal K", "12", true},
        {1266, "Horizontal Gy", "51", false},     {1013, "Bidirectional O", "50", true},
        {1050, "Bidirectional Gy", "-51", false}, {1043, "Bidirectional Y", "-3", true},
    };
    std::vector<CString> titles;
    Run(dlg, [&](CDialog& d) {
        for (int k = 0; k < kCalibTableCells; ++k) {
            const int nHori = k == 6 ? 75 : kHori[k];
            EXPECT_EQ(Text(d, kCalibTableHoriButtons[k]), std::to_string(nHori).c_str()) << k;
            EXPECT_EQ(Text(d, kCalibTableBidirButtons[k]), std::to_string(kBidir[k]).c_str()) << k;
        }
        for (const Entry& e : entries) {
            pt::OnNextModal([&](CDialog& pad) {
                auto& multi = static_cast<CKeyPadMultiDlg&>(pad);
                titles.push_back(multi.m_strTitle);
                EXPECT_EQ(multi.m_nMin, -50);
                EXPECT_EQ(multi.m_nMax, 50);
                EXPECT_EQ(multi.m_nDecimals, 0);
                // The notice opens while the digits are being entered, so its answer must be
                // queued before the typing starts.
                if (!e.bTaken)
                    pt::AnswerNextModal(IDOK); // the out-of-range notice
                screentest::TypeOnKeyPad(pad, e.typed);
                // A refused value leaves the pad open, and without this click its modal loop would
                // not end. An accepted value needs no click, since the typing helper confirms the
                // entry itself.
                if (!e.bTaken)
                    pt::Click(pad, IDCANCEL);
            });
            pt::Click(d, e.nButton);
        }
        // Enter is swallowed: OK takes the cells.
        pt::PressKey(d, VK_RETURN);
        EXPECT_FALSE(pt::EndRequested(d));
        Picture(d, "calib_table");
        pt::Click(d, IDOK);
    });
    // The list is compared as a whole, so it also proves that each button opened one pad and in
    // the order of the entries.
    EXPECT_EQ(titles, (std::vector<CString>{"Horizontal Y", "Horizontal K", "Horizontal Gy", "Bidirectional O",
                                            "Bidirectional Gy", "Bidirectional Y"}));
    // A taken value lands in its own cell and a refused one leaves the old value: cell 6 goes from
    // 75 to 12, while cell 15 keeps 50 after 51 was typed.
    EXPECT_EQ(dlg.m_nHoriOffset[0], -50);
    EXPECT_EQ(dlg.m_nHoriOffset[6], 12);
    EXPECT_EQ(dlg.m_nHoriOffset[15], kHori[15]) << "51 refused";
    EXPECT_EQ(dlg.m_nBidirOffset[1], 50);
    EXPECT_EQ(dlg.m_nBidirOffset[15], kBidir[15]) << "-51 refused";
    EXPECT_EQ(dlg.m_nBidirOffset[8], -3);
}

TEST_F(CalibTableTest, ClearZeroesOneSectionAfterYesOnly)
{
    struct Case {
        UINT nButton;
        UINT nAnswer;
        const char* question;
        Cells hori;
        Cells bidir;
    };
    // Cells{} is sixteen zeros. The first two cases clear one section and expect the other
    // untouched; the third answers Cancel and expects both as they were.
    const Case cases[] = {
        {IDC_CALIB_TABLE_HORI_CLEAR, IDOK, g_strHorizontalDoYouReallyWant[0], Cells{}, kBidir},
        {IDC_CALIB_TABLE_BIDIR_CLEAR, IDOK, g_strBidirectionalDoYouReallyWant[0], kHori, Cells{}},
        {IDC_CALIB_TABLE_HORI_CLEAR, IDCANCEL, g_strHorizontalDoYouReallyWant[0], kHori, kBidir},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that a section cleared by one case cannot help the next
        // one to pass.
        CCalibTableDlg dlg;
        Fill(dlg, kHori, kBidir);
        CString strQuestion;
        Run(dlg, [&](CDialog& d) {
            pt::OnNextModal([&](CDialog& ask) {
                auto& box = static_cast<CMessageDlg&>(ask);
                strQuestion = box.m_strMessage;
                EXPECT_EQ(box.m_strOkCaption, "Yes");
                EXPECT_EQ(box.m_bEnableCancel, 1);
                pt::Click(ask, c.nAnswer);
            });
            pt::Click(d, c.nButton);
            // Cell 3 stands for its section on the screen: -5 or -11 before, 0 once cleared. The
            // full sections are compared after the dialog has closed.
            EXPECT_EQ(Text(d, kCalibTableHoriButtons[3]), std::to_string(c.hori[3]).c_str());
            EXPECT_EQ(Text(d, kCalibTableBidirButtons[3]), std::to_string(c.bidir[3]).c_str());
            // Cancel does not bring cleared cells back into the dialog's members. Keeping the old
            // table after Cancel is left to the caller, which then does not take the cells over.
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(strQuestion, c.question);
        EXPECT_EQ(Hori(dlg), c.hori);
        EXPECT_EQ(Bidir(dlg), c.bidir);
    }
}

TEST_F(CalibTableTest, TheHandOverMapsCellsToTheEvenWordsOnly)
{
    AdjustmentTabValues a;
    for (int m = 0; m < kAlignDpiModes; ++m)
        for (int c = 0; c < kAlignColours; ++c) {
            // Every word holds its own number, horizontal 0 to 31 and bidirectional 32 to 63, so a
            // wrong index shows at once. Mode 1, colour 2 holds 10 and 42.
            a.m_nHoriApplied[m][c] = 8 * m + c;
            a.m_nBidirApplied[m][c] = 32 + 8 * m + c;
        }
    CCalibTableDlg dlg;
    dlg.FillFrom(a);
    for (int k = 0; k < kCalibTableCells; ++k) {
        // Cell k comes from word 2k of its section. Cell 5, for example, is word 10, which is mode
        // 1, colour 2.
        EXPECT_EQ(dlg.m_nHoriOffset[k], 2 * k);
        EXPECT_EQ(dlg.m_nBidirOffset[k], 32 + 2 * k);
    }
    // The cells now differ from the words they came from, and b starts as a copy of a. An odd word
    // that WriteTo touched would therefore no longer equal its value in a.
    Fill(dlg, kHori, kBidir);
    AdjustmentTabValues b = a;
    dlg.WriteTo(b);
    for (int m = 0; m < kAlignDpiModes; ++m)
        for (int c = 0; c < kAlignColours; ++c) {
            // The reverse of the mapping above: mode 2, colour 6 gives cell 4 * 2 + 3 = 11, the
            // key LK_N_900. Odd colours have no cell and must keep their words.
            const int k = 4 * m + c / 2;
            EXPECT_EQ(b.m_nHoriApplied[m][c], c % 2 ? a.m_nHoriApplied[m][c] : kHori[k]) << m << c;
            EXPECT_EQ(b.m_nBidirApplied[m][c], c % 2 ? a.m_nBidirApplied[m][c] : kBidir[k]) << m << c;
        }
}

TEST_F(CalibTableTest, SaveWritesTheTableFileAndLoadReadsItBack)
{
    // The folder lies in the sandbox's stand for drive D, because a save to any other place is
    // refused.
    const std::string folder = sandbox.driveD() + "/tables";
    std::filesystem::create_directories(folder);
    for (const int nLanguage : {1, 0}) {
        g_nLanguage = nLanguage;
        results.clear();
        questions.clear();
        CCalibTableDlg saver;
        Fill(saver, kHori, kBidir);
        Run(saver, [&](CDialog& d) {
            // The name is typed without an extension; the dialog adds ".tbl" to it.
            Save(d, folder, "cal01");
            Picture(d, "calib_table_saved");
            pt::Click(d, IDCANCEL);
        });
        const std::string path = folder + "/cal01.tbl";
        EXPECT_EQ(ReadAll(path), TableText(kHori, kBidir));
        ASSERT_EQ(questions.size(), 1u);
        // Greater than 0, not merely found: the file name must stand inside the question, after
        // some other text.
        EXPECT_GT(questions[0].Find("cal01.tbl"), 0) << questions[0].GetString();
        EXPECT_EQ(results, std::vector<CString>{g_strSaveOk[nLanguage]});

        CCalibTableDlg loader;
        // Starting from kBefore makes sure that the values seen afterwards come from the file.
        Fill(loader, kBefore, kBefore);
        Run(loader, [&](CDialog& d) {
            Load(d, path);
            EXPECT_EQ(Text(d, kCalibTableBidirButtons[0]), "-50");
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(Hori(loader), kHori);
        EXPECT_EQ(Bidir(loader), kBidir);
        EXPECT_EQ(results.back(), g_strLoadOk[nLanguage]);
        // Without this the second language would meet an existing file and open an overwrite
        // question for which Save has queued no answer.
        std::filesystem::remove(path);
    }
    g_nLanguage = 0;
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CalibTableTest, LooseLayoutsReadAndValuesBeyondAByteAreHeldToIt)
{
    Cells hori = kHori;
    // The key pad would refuse 75, but a file is held to the wider range of its table byte, so all
    // these layouts must give 75 back.
    hori[0] = 75;
    const std::string valid = TableText(hori, kBidir);
    struct Case {
        const char* name;
        std::string text;
        Cells hori;
    };
    // Any run of white space may separate the words, so line ends carry no meaning. Reading stops
    // after the last bidirectional value, which is why the broken line behind it does no harm.
    const Case cases[] = {
        {"LineFeedsOnly", TableText(hori, kBidir, "\n"), hori},
        {"AllOnOneLine", TableText(hori, kBidir, " "), hori},
        {"TabsAndBlankLines", TableText(hori, kBidir, "\t\r\n\r\n"), hori},
        {"LinesAfterTheLastValue", valid + "anything at all\r\nK_N_600 = x\r\n", hori},
        {"BeyondAByte",
         [&] {
             std::string t = valid;
             // Both searched texts are 12 characters long and are found first in the horizontal
             // section. 3000 is held to 127, and -99999999999, which does not even fit a 32-bit
             // int, to -128.
             t.replace(t.find("Y_N_600 = 75"), 12, "Y_N_600 = 3000");
             t.replace(t.find("O_N_600 = -7"), 12, "O_N_600 = -99999999999");
             return t;
         }(),
         [&] {
             Cells c = hori;
             c[0] = 127;
             c[1] = -128;
             return c;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the dialog reads it.
        std::ofstream("in.tbl", std::ios::binary) << c.text;
        CCalibTableDlg dlg;
        Fill(dlg, kBefore, kBefore);
        // Setting the path and calling ReadTableFile directly skips the file dialog, the question
        // and the result box. The call still happens inside the running dialog, because the read
        // also updates the buttons.
        dlg.m_strLoadPath = "in.tbl";
        Run(dlg, [&](CDialog& d) {
            EXPECT_EQ(dlg.ReadTableFile(), 0);
            EXPECT_EQ(Text(d, kCalibTableHoriButtons[0]), std::to_string(c.hori[0]).c_str());
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(Hori(dlg), c.hori);
        EXPECT_EQ(Bidir(dlg), kBidir);
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CalibTableTest, EachGroupIsHeldToWhatItsTableByteCarriesWithItsOffset)
{
    // A DPI mode's four cells of a section: one past each edge, then each edge itself. Table B
    // adds 0, -10, 7 and -2 to the bidirectional groups, so their edges move by as much.
    struct Group {
        const char* name;
        bool bHorizontal;
        int nMode;
        int nLow;
        int nHigh;
    };
    // An edge is the signed byte's limit less the group's offset. With -10 the range is -128 + 10
    // = -118 to 127 + 10 = 137; with 7 it is -135 to 120.
    const Group groups[] = {
        {"Horizontal600Normal", true, 0, -128, 127},     {"Horizontal600Interleave", true, 1, -128, 127},
        {"Horizontal900Normal", true, 2, -128, 127},     {"Horizontal900Interleave", true, 3, -128, 127},
        {"Bidirectional600Normal", false, 0, -128, 127}, {"Bidirectional600Interleave", false, 1, -118, 137},
        {"Bidirectional900Normal", false, 2, -135, 120}, {"Bidirectional900Interleave", false, 3, -126, 129},
    };
    Cells hori{};
    Cells bidir{};
    for (const Group& g : groups) {
        Cells& cells = g.bHorizontal ? hori : bidir;
        // Mode 1 of the bidirectional section fills cells 4 to 7 with 138, -119, 137 and -118. The
        // eight groups together set all 32 cells.
        const int k = 4 * g.nMode;
        cells[k] = g.nHigh + 1;
        cells[k + 1] = g.nLow - 1;
        cells[k + 2] = g.nHigh;
        cells[k + 3] = g.nLow;
    }
    std::ofstream("edges.tbl", std::ios::binary) << TableText(hori, bidir);
    CCalibTableDlg dlg;
    dlg.m_strLoadPath = "edges.tbl";
    Run(dlg, [&](CDialog& d) {
        EXPECT_EQ(dlg.ReadTableFile(), 0);
        pt::Click(d, IDCANCEL);
    });
    AdjustmentTabValues a;
    dlg.WriteTo(a);
    int anEntries[kCalibrationEntries];
    // The table builders take one flat list: the horizontal words fill its first half and the
    // bidirectional words the second.
    std::memcpy(anEntries, a.m_nHoriApplied, sizeof a.m_nHoriApplied);
    std::memcpy(anEntries + kCalibrationEntries / 2, a.m_nBidirApplied, sizeof a.m_nBidirApplied);
    // Indexed by bHorizontal: table B at 0 serves the bidirectional groups, table A at 1 the
    // horizontal ones.
    const RegisterBlock tables[2] = {BuildPrintHeadTableB(anEntries, true), BuildPrintHeadTableA(anEntries, true)};
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        const int k = 4 * g.nMode;
        const Cells& cells = g.bHorizontal ? Hori(dlg) : Bidir(dlg);
        // The cells one past an edge must have been brought back to it, 138 to 137 and -119 to
        // -118, and the cells on the edge must be unchanged.
        EXPECT_EQ((std::array{cells[k], cells[k + 1], cells[k + 2], cells[k + 3]}),
                  (std::array{g.nHigh, g.nLow, g.nHigh, g.nLow}));
        // Y, O, K and LK are the table's colours 0, 2, 4 and 6 of their mode's eight bytes.
        const BYTE* pBytes = tables[g.bHorizontal].abyData + 8 * g.nMode;
        // With its offset added a held cell just fills the byte: 137 - 10 is 127 or 0x7F, and -118
        // - 10 is -128 or 0x80. One step further would wrap to the other sign.
        EXPECT_EQ((std::array{pBytes[0], pBytes[2], pBytes[4], pBytes[6]}),
                  (std::array<BYTE, 4>{0x7F, 0x80, 0x7F, 0x80}));
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CalibTableTest, EachBrokenFileIsRefusedWithItsMessageAndNoCellChanges)
{
    const std::string valid = TableText(kHori, kBidir);
    // Replaces the first place where the text occurs, which for most keys is in the horizontal
    // section. The text must occur: replace throws std::out_of_range when find returns npos.
    const auto replaced = [&](const char* from, const char* to) {
        std::string t = valid;
        t.replace(t.find(from), std::strlen(from), to);
        return t;
    };
    // A word that was read but is not the one due gives the format message. A missing word or
    // number, or a word of 256 letters, gives the file message.
    const char* const pszFormat = g_strFileFormatErrorLoadFail[0];
    const char* const pszFile = g_strFileErrorLoadFail[0];
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Several files break late: the last two numbers cut or spoiled come after 31 good values. No
    // cell may change even then, so the values must not reach the cells before the whole file has
    // been read.
    const Case cases[] = {
        {"FirstWordNotHorizontal", replaced("Horizontal", "horizontal"), pszFormat},
        {"KeyInLowerCase", replaced("K_IL_900", "k_IL_900"), pszFormat},
        {"KeysSwapped", replaced("Y_N_600 = -8\r\nO_N_600 = -7", "O_N_600 = -7\r\nY_N_600 = -8"), pszFormat},
        {"NoBlankAfterTheKey", replaced("Y_N_600 = -8", "Y_N_600=-8"), pszFormat},
        {"NoBlankAfterTheEquals", replaced("Y_N_600 = -8", "Y_N_600 =-8"), pszFormat},
        {"LettersAfterTheDigits", replaced("Y_N_600 = -8", "Y_N_600 = 12abc"), pszFormat},
        {"SecondSectionMisnamed", replaced("Bidirectional", "Bidirection"), pszFormat},
        {"EndsAfterTheHorizontalSection", valid.substr(0, valid.find("Bidirectional")), pszFile},
        {"Empty", "", pszFile},
        {"NoNumberWhereOneIsDue", replaced("LK_IL_900 = 25", "LK_IL_900 = x"), pszFile},
        {"EndsAtTheLastEquals", valid.substr(0, valid.rfind("25")), pszFile},
        {"AWordTooLong", "Horizontal " + std::string(256, 'Y') + " = 1\r\n", pszFile},
        {"AKeyOfTheMostLetters", "Horizontal " + std::string(255, 'Y') + " = 1\r\n", pszFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream("in.tbl", std::ios::binary) << c.text;
        boxes.texts.clear();
        CCalibTableDlg dlg;
        Fill(dlg, kBefore, kBefore);
        dlg.m_strLoadPath = "in.tbl";
        Run(dlg, [&](CDialog& d) {
            EXPECT_EQ(dlg.ReadTableFile(), -1);
            EXPECT_EQ(Text(d, kCalibTableHoriButtons[0]), "11");
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(Hori(dlg), kBefore);
        EXPECT_EQ(Bidir(dlg), kBefore);
        EXPECT_EQ(boxes.texts, std::vector<CString>{c.message});
    }

    // Through the button: a file gone before the read, with its path, then "Load Fail".
    std::ofstream("gone.tbl", std::ios::binary) << valid;
    boxes.texts.clear();
    CCalibTableDlg dlg;
    Fill(dlg, kBefore, kBefore);
    Run(dlg, [&](CDialog& d) {
        pt::AnswerNextFileDialog("gone.tbl");
        // The file is deleted while the question is open, that is after it was chosen and before
        // it is read, so the open itself fails.
        pt::OnNextModal([](CDialog& ask) {
            std::filesystem::remove("gone.tbl");
            pt::Click(ask, IDOK);
        });
        AnswerResult();
        pt::Click(d, IDC_CALIB_TABLE_LOAD);
        pt::Click(d, IDCANCEL);
    });
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].Find("File Open Error ! ("), 0);
    EXPECT_GT(boxes.texts[0].Find("gone.tbl)\n\nLoad Fail"), 0) << boxes.texts[0].GetString();
    // A single entry, because the direct calls of ReadTableFile above open no result box; that box
    // belongs to the button.
    EXPECT_EQ(results, std::vector<CString>{g_strLoadFail[0]});
    EXPECT_EQ(Hori(dlg), kBefore);
}

TEST_F(CalibTableTest, AnExistingFileIsReplacedOnlyAfterYesAndAnEmptyNameSavesNothing)
{
    const std::string folder = sandbox.driveD() + "/tables";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/old.tbl";
    std::ofstream(path, std::ios::binary) << "kept as it was";
    CCalibTableDlg dlg;
    Fill(dlg, kHori, kBidir);
    Run(dlg, [&](CDialog& d) {
        // Three saves in one dialog: the overwrite refused, the overwrite accepted, and an empty
        // name. The file is read after each of the first two, so a write before the answer would
        // be noticed.
        Save(d, folder, "old", IDCANCEL);
        EXPECT_EQ(ReadAll(path), "kept as it was");
        Save(d, folder, "old", IDOK);
        EXPECT_EQ(ReadAll(path), TableText(kHori, kBidir));
        Save(d, folder, "", 0);
        pt::Click(d, IDCANCEL);
    });
    // Two questions for each save named "old" and one for the save without a name. Index 1 is
    // therefore the first overwrite question.
    ASSERT_EQ(questions.size(), 5u);
    EXPECT_EQ(questions[1], g_strFileNameExistsDoYou[0]);
    EXPECT_EQ(results, (std::vector<CString>{g_strSaveFail[0], g_strSaveOk[0], g_strSaveFail[0]}));
    EXPECT_FALSE(std::filesystem::exists(folder + "/.tbl"));
    // The folder may hold old.tbl and nothing else, so a temporary file left by a refused or
    // finished save would fail here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no file left beside it";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CalibTableTest, ASaveOutsideTheDriveTreeIsRefusedWithItsMessage)
{
    // Inside the sandbox but beside its drive D folder. The folder does exist, so the refusal
    // comes from its place and not from a failed open.
    const std::string folder = sandbox.dir().file("elsewhere");
    std::filesystem::create_directories(folder);
    CCalibTableDlg dlg;
    Fill(dlg, kHori, kBidir);
    Run(dlg, [&](CDialog& d) {
        Save(d, folder, "cal01");
        pt::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(folder + "/cal01.tbl"));
    // The reason appears in a message box of its own, and the usual result box with the save
    // failure still follows it.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_GT(boxes.texts[0].Find("Files can be saved only in the folders of drive D:."), 0)
        << boxes.texts[0].GetString();
    EXPECT_EQ(results, std::vector<CString>{g_strSaveFail[0]});
}

} // namespace
