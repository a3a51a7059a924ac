/*
 * Checks that CString formats like printf, counts and cuts by characters although it holds UTF-8,
 * and converts to and from fixed-size UTF-16 fields. Formatting goes through a table of expected
 * and actual strings, the editing calls run in sequence on shared strings so that later
 * expectations build on earlier edits, and the field tests write into a byte buffer and read it
 * back. Hangul and a character outside the BMP are used because their byte, unit and character
 * counts differ.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct FormatCase {
    const char* expect;
    CString actual;
};

// Hands its arguments to Format as they are, so that CString and std::string objects, which plain
// printf cannot take, are tried with %s too.
CString Fmt(const char* f, auto... a)
{
    CString s;
    s.Format(f, a...);
    return s;
}

TEST(CStringFormat, FollowsPrintfForTheFormatsInUse)
{
    const CString name("헤드 A");
    const std::array<FormatCase, 14> cases{{
        {"-42", Fmt("%d", -42)},
        {"4294967295", Fmt("%u", 0xFFFFFFFFu)},
        {"18446744073709551615", Fmt("%llu", 18446744073709551615ULL)},
        {"00001234", Fmt("%08d", 1234)},
        {"00AF", Fmt("%04X", 0xAF)},
        {"12.3", Fmt("%.1f", 12.34)},
        {"0.29", Fmt("%.2lf", 0.29)},
        {"1.250", Fmt("%.3f", 1.25)},
        {"[헤드 A]", Fmt("[%s]", name)},
        {"x=A", Fmt("x=%c", 'A')},
        {"100%", Fmt("%d%%", 100)},
        {"000F1234", Fmt("%08X", 0xF1234)},
        {"12345678901", Fmt("%I64d", 12345678901LL)},
        {"a-b", Fmt("%s-%s", std::string("a"), "b")},
    }};
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), c.expect);
}

TEST(CStringFormat, LongOutputAndAppend)
{
    CString s;
    s.Format("%s", std::string(5000, 'x'));
    EXPECT_EQ(s.GetLength(), 5000);
    s.AppendFormat("%03d", 7);
    EXPECT_EQ(s.Right(4).str(), "x007");
}

TEST(CString, CountsCharactersNotBytes)
{
    CString s("잉크 Empty");
    EXPECT_EQ(s.GetLength(), 8);
    // Two Hangul syllables of three bytes each in UTF-8 plus six ASCII characters make 12 bytes,
    // but 8 characters.
    EXPECT_EQ(s.GetByteLength(), 12);
    EXPECT_EQ(s.Left(2).str(), "잉크");
    EXPECT_EQ(s.Mid(3).str(), "Empty");
    EXPECT_EQ(s.Mid(1, 3).str(), "크 E");
    EXPECT_EQ(s.Right(5).str(), "Empty");
    EXPECT_EQ(s.GetAt(1), U'크');
    EXPECT_EQ(s.Find(U'E'), 3);
    EXPECT_EQ(s.Find("pt"), 5);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(CString("a.b.rtl").ReverseFind('.'), 3);
}

TEST(CString, EditingOperations)
{
    CString s("  D:\\PX-7362\\RIPFILE\\a.rtl \r\n");
    s.Trim();
    EXPECT_EQ(s.str(), "D:\\PX-7362\\RIPFILE\\a.rtl");
    EXPECT_EQ(s.Replace("\\", "/"), 3);
    EXPECT_EQ(s.str(), "D:/PX-7362/RIPFILE/a.rtl");
    CString u("Abc가");
    EXPECT_EQ(u.MakeUpper().str(), "ABC가");
    EXPECT_EQ(u.MakeLower().str(), "abc가");
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    CString t("xxhixx");
    EXPECT_EQ(t.Trim('x').str(), "hi");
    // Positions count from 0: deleting two characters at 1 leaves "145", and the insertion gives
    // "0145".
    CString d("12345");
    d.Delete(1, 2);
    d.Insert(0, "0");
    EXPECT_EQ(d.str(), "0145");
    int pos = 0;
    CString list("a,,b,c");
    // The two commas in a row yield no empty token; an empty result with pos at -1 marks the end.
    EXPECT_EQ(list.Tokenize(",", pos).str(), "a");
    EXPECT_EQ(list.Tokenize(",", pos).str(), "b");
    EXPECT_EQ(list.Tokenize(",", pos).str(), "c");
    EXPECT_TRUE(list.Tokenize(",", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
    EXPECT_EQ((CString("a") + "b" + CString("c")).str(), "abc");
}

TEST(CStringUtf16, FieldRoundTripWithHangulAndCut)
{
    unsigned char field[2 * 8];
    WriteUtf16Field(field, 8, CString("프린터 A"));
    EXPECT_EQ(field[0], 0x04); // U+D504 little-endian
    EXPECT_EQ(field[1], 0xD5);
    EXPECT_EQ(ReadUtf16Field(field, 8).str(), "프린터 A");

    // Cut at the field's size, keeping a terminating zero.
    WriteUtf16Field(field, 8, CString("ABCDEFGHIJ"));
    EXPECT_EQ(ReadUtf16Field(field, 8).str(), "ABCDEFG");
    EXPECT_EQ(field[14], 0);
    EXPECT_EQ(field[15], 0);

    // A character outside the BMP is never split.
    WriteUtf16Field(field, 3, CString("a\U0001F600"));
    // The emoji needs two units. With "a" and the terminating zero that makes four, one more than
    // the field has, so the whole pair is dropped.
    EXPECT_EQ(ReadUtf16Field(field, 3).str(), "a");
    EXPECT_EQ(CString::FromUtf16(CString("x\U0001F600y").ToUtf16()).str(), "x\U0001F600y");
}

} // namespace
