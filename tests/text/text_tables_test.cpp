// The generated globals, read as the screens read them.

#include <gtest/gtest.h>

#include <string>

#include "platform/cstring.h"
#include "text/texts.h"
#include "text_data.h"
#include "text_index.h"

namespace {

// Sets the current language for one test and puts it back afterwards.
class TextTables : public ::testing::Test {
protected:
    // g_nLanguage is a global that outlives a test, so a value left by Shown would leak into the
    // next one, such as the check that it starts at 0.
    void TearDown() override { g_nLanguage = 0; }

    // Taking the array by reference fixes its length to kLanguageSlots at compile time; an array
    // of another length does not fit.
    static CString Shown(const char* const (&table)[kLanguageSlots], int nLanguage)
    {
        g_nLanguage = nLanguage;
        return CString(table[g_nLanguage]);
    }
};

} // namespace

TEST_F(TextTables, LanguageStartsInTheEnglishSlot)
{
    EXPECT_EQ(g_nLanguage, 0);
}

TEST_F(TextTables, ReadsEachTableInTheCurrentLanguage)
{
    struct Case {
        // A pointer to the whole array, not to its first slot, so that *c.table can be bound to
        // the parameter of Shown.
        const char* const (*table)[kLanguageSlots];
        const char* name;
        const char* shown[3];
    };
    const Case cases[] = {
        {&g_strOk, "g_strOk", {"OK", "확 인", "确 认"}},
        {&g_strEnglish, "g_strEnglish", {"English", "한국어", "中國語"}},
        {&g_strHMS, "g_strHMS", {"%dh %dm %ds", "%d시간 %d분 %d초", "%dh %dm %ds"}},
        {&g_strHomeSensorError,
         "g_strHomeSensorError",
         {"== Home Sensor Error == ", "== 홈 센서 에러 ==", "== Home Sensor Erro == "}},
        {&g_strRightClear, "g_strRightClear", {"Right Clear", "오른쪽 클리어", "Right Clea"}},
        {&g_strPrintingCancel,
         "g_strPrintingCancel",
         {"\r\n\r\nPrinting Cancel ?", "\r\n\r\n인쇄 취소 ?", "\r\n\r\nPrinting Cancel ?"}},
        {&g_strFirmwareUpdate, "g_strFirmwareUpdate", {"Firmware Update", "펌웨어\n업데이트", "Firmware Update"}},
        {&g_strInkabccodesTxtFileDoesNot,
         "g_strInkabccodesTxtFileDoesNot",
         {"\"InkABCcodes.txt\" file does not exist.", "\"InkABCcodes.txt\" 파일이 존재하지 않습니다.",
          "\"InkABCcodes.txt\" file does not exist."}},
        {&g_strMm, "g_strMm", {"[mm]", "[mm]", "[mm]"}},
    };
    for (const Case& c : cases)
        for (int nLanguage = 0; nLanguage < 3; ++nLanguage)
            EXPECT_EQ(Shown(*c.table, nLanguage), c.shown[nLanguage]) << c.name << " in slot " << nLanguage;
}

TEST_F(TextTables, FormatsTheTotalPrintTimeInEnglishAndKorean)
{
    CString strTime;
    // The slot text is the format itself: "%dh %dm %ds" with 1, 2 and 5 gives "1h 2m 5s".
    strTime.Format(Shown(g_strHMS, 0), 1, 2, 5);
    EXPECT_EQ(strTime, "1h 2m 5s");
    strTime.Format(Shown(g_strHMS, 1), 100, 0, 0);
    EXPECT_EQ(strTime, "100시간 0분 0초");
}

TEST_F(TextTables, SingleStringsAreTheSameInEveryLanguage)
{
    // These are read without an index, so no language is set first.
    EXPECT_EQ(CString(g_strSingleLanguage), "Language\n언 어\n言 語");
    EXPECT_EQ(CString(g_strSingleLanguage_2), "Language");
}

TEST(TextTableIndex, EveryGeneratedTableHoldsExactlyTheTextsOfTheDataFile)
{
    const textgen::TextFile& data = TextData();
    ASSERT_EQ(data.error, "");
    // Stops here on a mismatch, as the loop uses one index for both lists. The generated index
    // must therefore also keep the order of the data file.
    ASSERT_EQ(static_cast<std::size_t>(g_nTextIndexSize), data.entries.size());
    for (int i = 0; i < g_nTextIndexSize; ++i) {
        const TextIndexEntry& generated = g_aTextIndex[i];
        const textgen::TextEntry& expected = data.entries[i];
        // expected.name is a std::string, so this compares characters and not pointers.
        ASSERT_EQ(generated.pszName, expected.name);
        // Guards the inner loop: with unequal counts it could read past the end of expected.slots.
        ASSERT_EQ(static_cast<std::size_t>(generated.nSlots), expected.slots.size()) << expected.name;
        for (int slot = 0; slot < generated.nSlots; ++slot)
            EXPECT_EQ(std::string(generated.ppszSlots[slot]), expected.slots[slot])
                << expected.name << " slot " << slot;
    }
}
