// The slot rules of the text data file, checked over every table.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "text_data.h"

namespace {

using textgen::TextEntry;

// Looks a text up by name. An unknown name fails the running test but does not end it, so the
// caller still needs a valid entry to go on with.
const TextEntry& Text(const std::string& name)
{
    // Has the full number of empty slots, so that indexing a slot stays in range after a failed
    // lookup. It is static because a reference to it is returned.
    static const TextEntry missing{"(missing)", std::vector<std::string>(textgen::kTableSlots), 0};
    const auto it = TextsByName().find(name);
    if (it == TextsByName().end()) {
        ADD_FAILURE() << name << " is not in the data file";
        return missing;
    }
    return *it->second;
}

// Collects the entries that have slots per language and leaves out the single strings. The
// pointers lead into the cached file of TextData, so they stay valid after the vector is gone.
std::vector<const TextEntry*> Tables()
{
    std::vector<const TextEntry*> tables;
    for (const TextEntry& e : TextData().entries)
        if (e.IsTable())
            tables.push_back(&e);
    return tables;
}

// Counts characters where s.size() would count bytes: " 사용자     " is 9 characters but 15 bytes,
// since a Hangul syllable takes three bytes in UTF-8.
int Chars(const std::string& s)
{
    return CString(s).GetLength();
}

// One syllable is enough, so a Korean text may mix in English words, units and placeholders.
bool HasHangul(const std::string& s)
{
    // AC00 to D7A3 is the Unicode block of composed Hangul syllables. It lies below the
    // surrogates, so testing single UTF-16 units is enough.
    for (char16_t u : CString(s).ToUtf16())
        if (u >= 0xAC00 && u <= 0xD7A3)
            return true;
    return false;
}

// The printf conversions of a text, in order ("%d", "%.2f", "%s", ...).
std::vector<std::string> Conversions(const std::string& s)
{
    std::vector<std::string> out;
    // After a match i stands behind the conversion, so the next search cannot start inside it.
    // This also takes "%%" as one item, and its second sign does not open another.
    for (std::size_t i = s.find('%'); i != std::string::npos; i = s.find('%', i)) {
        std::size_t j = i + 1;
        // Skips flags, width, precision and length modifiers; the first character outside this set
        // is the conversion letter. In "%.2f mm" it passes '.' and '2' and stops at 'f', index 3.
        while (j < s.size() && std::string_view("-+ #0123456789.hlLzjt").find(s[j]) != std::string_view::npos)
            ++j;
        // Takes the letter along: with i = 0 and j = 3 the length is 4, giving "%.2f". For a '%'
        // that ends the text, substr cuts the length down and yields "%" alone.
        out.push_back(s.substr(i, j + 1 - i));
        i = j + 1;
    }
    return out;
}

// Tests the slots from 3 on, behind the three that a language selects. The entry must be a table,
// as a single string has no slot 3 to start from.
bool SpareSlotsAre(const TextEntry& e, const std::string& text)
{
    return std::all_of(e.slots.begin() + 3, e.slots.end(), [&](const std::string& s) { return s == text; });
}

} // namespace

TEST(TextData, HoldsEveryTableAndTheTwoSingleStrings)
{
    ASSERT_EQ(TextData().error, "");
    // This count also backs the other tests: over an empty list their loops would pass without
    // checking anything.
    EXPECT_EQ(Tables().size(), 908u);

    // Gathered into a map and compared as a whole, so an extra single string fails as well as a
    // missing or changed one.
    std::map<std::string, std::string> singles;
    for (const TextEntry& e : TextData().entries)
        if (!e.IsTable())
            singles[e.name] = e.slots.front();
    const std::map<std::string, std::string> expected = {
        {"g_strSingleLanguage", "Language\n언 어\n言 語"},
        {"g_strSingleLanguage_2", "Language"},
    };
    EXPECT_EQ(singles, expected);
}

TEST(TextData, NoTableIsEmptyInTheSlotsALanguageSelects)
{
    // Only slots 0 to 2 must hold text; the spare ones behind them may be empty.
    for (const TextEntry* e : Tables())
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(e->slots[slot].empty()) << e->name << " slot " << slot;
}

TEST(TextData, ChineseSlotRepeatsTheEnglishTextButInSixTables)
{
    const std::map<std::string, std::string> own = {
        {"g_strEnglish", "中國語"},
        {"g_strLanguage", "言 語"},
        {"g_strOk", "确 认"},
        {"g_strCancel", "取 消"},
        {"g_strHomeSensorError", "== Home Sensor Erro == "},
        {"g_strRightClear", "Right Clea"},
    };
    for (const TextEntry* e : Tables()) {
        const auto it = own.find(e->name);
        // A table listed in own must show its own text, and one not listed must repeat slot 0
        // exactly, so a new Chinese text has to be added to the list.
        EXPECT_EQ(e->slots[2], it == own.end() ? e->slots[0] : it->second) << e->name;
    }
}

TEST(TextData, SpareSlotsAreEmptyOrCopiesOfTheEnglishText)
{
    const std::vector<std::string> headGapPasswords = {
        "Mot de passe entrefer",
        "Gap 0 Referencia contraseña",
        "cabeça Gap 0 senha de Referência",
        "Kopf Gap 0 Referenz Passwort",
        "Responsabile Gap 0 Riferimento password",
        "szef Haslo Reference Gap 0",
        "chef Gap 0 Henvisning Password",
    };
    // This table has seven different texts in its spare slots, so it is compared in full here and
    // left out of the general rule below.
    const TextEntry& pw = Text("g_strHeadGap0ReferencePassword");
    EXPECT_EQ(std::vector<std::string>(pw.slots.begin() + 3, pw.slots.end()), headGapPasswords);

    int nEnglish = 0;
    for (const TextEntry* e : Tables()) {
        // Comparing addresses works because Tables and TextsByName both point to the same cached
        // entries.
        if (e == &pw)
            continue;
        // The two permitted forms exclude each other as long as slot 0 holds text, which another
        // test requires. A mixture of copies and empty slots satisfies neither and fails.
        const bool english = SpareSlotsAre(*e, e->slots[0]);
        EXPECT_TRUE(english || SpareSlotsAre(*e, "")) << e->name;
        // Adds 1 for true and 0 for false.
        nEnglish += english;
    }
    // Pins the split: of 908 tables one is the exception above and 169 repeat the English text,
    // which leaves 738 with empty spare slots.
    EXPECT_EQ(nEnglish, 169);

    // Tables that break the rule of their neighbours.
    struct Case {
        const char* name;
        bool english;
    };
    // clang-format off
    const Case cases[] = {
        {"g_strFactorySetting", true},    {"g_strNozzleTest", true},      {"g_strRtlErrorCheckCanceled", true},
        {"g_strThicknessSet", true},      {"g_strWaitBeltCleaningPowerDown", true}, {"g_strNo_4", true},
        {"g_strSystem", true},            {"g_strMainScanAdjustment", true},        {"g_strSystemLoading", true},
        {"g_strWaitCleaning", false},     {"g_strMaxDrop", false},        {"g_strHeadUpState", false},
        {"g_strOffsetMoveInch", false},   {"g_strServoSrdy", false},      {"g_strFactory1", false},
        {"g_strOk", false},               {"g_strHomeSensorError", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TextEntry& e = Text(c.name);
        // The loop above accepts either form for these tables, so two that swapped forms would
        // leave the total at 169. Naming them fixes which form belongs to which.
        EXPECT_TRUE(SpareSlotsAre(e, c.english ? e.slots[0] : "")) << c.name;
    }
}

TEST(TextData, KoreanSlotIsKoreanButInTheTextsThatReadTheSame)
{
    // clang-format off
    const std::set<std::string> same = {
        // units, chip names, directions and print words that Korean writes as English
        "g_strCm", "g_strM", "g_strMm", "g_strKhz", "g_strFpga", "g_strCw", "g_strCcw", "g_strDpd", "g_strDbf",
        // layer combinations, written with the layer letters in every language
        "g_strCW", "g_strWC", "g_strC1WC2", "g_strC1C2", "g_strW1W2", "g_strC1C2C3", "g_strW1W2W3", "g_strC1C2W1W2",
        "g_strW1W2C1C2", "g_strC1W1W2C2", "g_strCW1W2", "g_strC1C2W", "g_strW1W2C", "g_strWC1C2", "g_strCW_2",
        "g_strWC_2", "g_strC1WC2_2",
    };
    // clang-format on
    for (const TextEntry* e : Tables()) {
        // The set works both ways: a listed table must repeat the English text exactly, and the
        // others must contain Hangul. Translating a listed table therefore means taking it off the
        // list.
        if (same.count(e->name)) {
            EXPECT_EQ(e->slots[1], e->slots[0]) << e->name;
        } else {
            EXPECT_TRUE(HasHangul(e->slots[1])) << e->name << ": " << e->slots[1];
        }
    }
}

// A format call passes its arguments in one fixed order whatever the language. A translation that
// swapped "%d" and "%.1f" would read an argument as the wrong type, so order and precision must
// match as well as number.
TEST(TextData, EverySlotKeepsThePlaceholdersOfTheEnglishTextInOrder)
{
    for (const TextEntry* e : Tables()) {
        const std::vector<std::string> english = Conversions(e->slots[0]);
        for (int slot = 1; slot < textgen::kTableSlots; ++slot) {
            // An empty spare slot has no conversions, and comparing it would fail wherever the
            // English text has some.
            if (e->slots[slot].empty())
                continue;
            EXPECT_EQ(Conversions(e->slots[slot]), english) << e->name << " slot " << slot;
        }
    }
    // Fixed results for two known texts prove that Conversions finds something; if it returned
    // nothing, the loop above would compare empty lists and pass.
    EXPECT_EQ(Conversions(Text("g_strMaximumPrintWidthExceededMm").slots[1]),
              (std::vector<std::string>{"%d", "%.1f", "%.3f", "%.3f"}));
    EXPECT_EQ(Conversions(Text("g_strWait_2").slots[0]), std::vector<std::string>{"%s"});
}

// Two captions with the same text could not be told apart by reading them back, so the members of
// a pair must differ in slots 0, 1 and 2.
TEST(TextData, CaptionsReadBackAsAStateDifferInEveryLanguage)
{
    // clang-format off
    const std::pair<const char*, const char*> pairs[] = {
        {"g_strOn", "g_strOff"},           {"g_strCw", "g_strCcw"},         {"g_strBi", "g_strUni"},
        {"g_strRun_2", "g_strStop"},       {"g_strLeftClose", "g_strLeftOpen"}, {"g_strRightClose", "g_strRightOpen"},
        {"g_strForward", "g_strReverse"},  {"g_strStart", "g_strPause"},    {"g_strPause", "g_strResume"},
    };
    // clang-format on
    for (const auto& [a, b] : pairs)
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_NE(Text(a).slots[slot], Text(b).slots[slot]) << a << " / " << b << " slot " << slot;
}

TEST(TextData, PaddedCaptionsKeepTheirBlanks)
{
    struct Case {
        const char* name;
        int english;
        int korean; // characters, not bytes
    };
    const Case cases[] = {
        {"g_strColor", 15, 13},    {"g_strWhite", 15, 13},
        {"g_strColor1", 15, 13},   {"g_strColor2", 15, 13},
        {"g_strColor3", 15, 13},   {"g_strWhite1", 15, 13},
        {"g_strWhite2", 15, 13},   {"g_strWhite3", 15, 13},
        {"g_strUser", 12, 9},      {"g_strFactory1", 12, 10},
        {"g_strFactory2", 12, 10}, {"g_strPrinterInformation", 22, 9},
        {"g_strTest", 9, 6},       {"g_strPasswordIncorrect_2", 26, 15},
    };
    for (const Case& c : cases) {
        // The blanks count: " User       " is one blank, four letters and seven blanks, 12 in all.
        EXPECT_EQ(Chars(Text(c.name).slots[0]), c.english) << c.name;
        EXPECT_EQ(Chars(Text(c.name).slots[1]), c.korean) << c.name;
    }
    // These are checked only for a blank at the end, not for their length.
    for (const char* name : {"g_strHorizontal_2", "g_strBidirectional_2", "g_strFeed_2", "g_strHeadVoltage_3"})
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Text(name).slots[slot].back(), ' ') << name << " slot " << slot;
}

TEST(TextData, SymbolsAreTheirOwnUnicodeCharacters)
{
    // U+2103 is a single character for degrees Celsius, not a degree sign followed by a C.
    EXPECT_EQ(Text("g_strTemperatureSet_2").slots[0], "Temperature Set (\u2103)");
    EXPECT_EQ(Text("g_strTemperatureSet_2").slots[1], "온도 설정 (\u2103)");
    EXPECT_EQ(Text("g_strResult").slots[1], "길이 [\u3396]");
    EXPECT_EQ(Text("g_strWeightsMeasures").slots[0], "Weights \uFF06 Measures");
    // The full-width U+FF06 is three bytes above 7F in UTF-8, so this search finds only a plain
    // ASCII ampersand, which many user interface toolkits take as a shortcut mark in a caption.
    EXPECT_EQ(Text("g_strWeightsMeasures").slots[1].find('&'), std::string::npos);
}

// The expected texts are literal copies, odd spellings and uneven blanks included, so correcting a
// text in the data file means changing it here too.
TEST(TextData, TextsStandExactlyAsQuotedTyposBlanksAndBreaksIncluded)
{
    struct Case {
        const char* name;
        const char* english;
        const char* korean;
    };
    const Case cases[] = {
        {"g_strEncoderPosotionMm", "Encoder Posotion = %d[mm]", "엔코더 위치 = %d[mm]"},
        {"g_strFirmwareDoesNotWorkPlease",
         "    Firmware does not work.    \n\n    Please running a Firmware Update.    ",
         "    펌웨어가 작동하지 않습니다.    \n\n    펌웨어 업데이트를 실행하시기 바랍니다.    "},
        {"g_strGuiCommunicationHasBeenDisconnected",
         "The GUI communication has been disconnected.\nExit the program and please re-run.",
         "GUI 통신이 끊어졌습니다.\n프로그램을 종료 후 다시 실행하세요."},
        {"g_strMaximumPrintWidthExceededMm",
         " Maximum print width is exceeded. (%d [mm]) \n\n Left margin = %.1f [mm] \n Image width = %.3f [mm] \n Print "
         "width = %.3f [mm] ",
         " 최대 인쇄 폭을 초과했습니다. (%d [mm]) \n\n 왼쪽 여백 = %.1f [mm] \n 이미지 폭 = %.3f [mm] \n 인쇄 폭 = "
         "%.3f [mm] "},
        {"g_strSaveFilePathSaveFile_2", "\r\n\r\n - Save File Path : %s \r\n - Save File Name : %s.txt ",
         "\r\n\r\n - 저장하기 파일 경로 : %s \r\n - 저장하기 파일 이름 : %s.txt "},
        {"g_strInkabccodesTxtFileDoesNot", "\"InkABCcodes.txt\" file does not exist.",
         "\"InkABCcodes.txt\" 파일이 존재하지 않습니다."},
        {"g_strWaitBeltCleaningPowerDown", "Wait... (Belt Cleaning at Power Down)", "대기... (전원 차단시 벨트 클리닝"},
        {"g_strErrorSpiralSensor", "Error : Spiral Sensor", "에러 : 나서 센서"},
        {"g_strMediaSetBarDown", "== Media Set Bar Down == ", "== 미디어 설정 바 다운 =="},
        {"g_strPleaseRetrySetting", "Please retry the Setting.", "시스템 설정을 다시 시도하세요."},
        {"g_strTableAllClear", "Table All Clear", "테이블\n전체 클리어"},
        {"g_strVoltageCalibration", "Voltage\nCalibration", "전압 캘리브레이션"},
        {"g_strDirection", "Direction", "방 향"},
        {"g_strPrintMode_2", "Print Mode :", "인쇄 모드"},
        {"g_strUser", " User       ", " 사용자     "},
        {"g_strColor", " Color         ", " 컬러          "},
        {"g_strInterleave", "Interleave", "인터리브"},
        {"g_str180Rotate", "180' Rotate", "180' 회전"},
        {"g_strDoYouReallyWantExit", "\r\n\r\nDo you really want to exit program ?",
         "\r\n\r\n정말로 프로그램을 종료하시겠습니까 ?"},
        {"g_strPasswordIncorrect_2", "    Password incorrect    ", "    비밀번호 오류    "},
        // Plain ASCII, though one description of the key pads puts a zero-width space before the stop.
        {"g_strOutRangeInputValues", "Out of the range of input values.", "입력 값이 범위를 벗어 났습니다."},
        {"g_strResult", "Result [\u3396]", "길이 [\u3396]"},
    };
    for (const Case& c : cases) {
        const TextEntry& e = Text(c.name);
        EXPECT_EQ(e.slots[0], c.english) << c.name;
        EXPECT_EQ(e.slots[1], c.korean) << c.name;
        // Slot 2 is compared with the English text, so a table with a Chinese text of its own
        // cannot be listed here.
        EXPECT_EQ(e.slots[2], c.english) << c.name;
    }
}
