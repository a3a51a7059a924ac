/*
 * Feeds small hand-built files to the parser and checks the entries it returns, or the error text
 * when a line is malformed. TableLine builds a valid eleven-field line, so a case needs to spell
 * out only what is wrong with it. Errors are searched for a fragment, which leaves the rest of
 * their wording free. The last test covers the writer that turns a text into a C++ literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "cpp_writer.h"
#include "text_file.h"

using textgen::ParseTextFile;

namespace {

// Ten tabs make eleven fields: the name and ten slots. Text passed as rest lands in slot 1.
std::string TableLine(const std::string& name, const std::string& slot0, const std::string& rest = "")
{
    // name, slot 0, slot 1 = rest, slots 2 to 9 empty
    return name + "\t" + slot0 + "\t" + rest + std::string(8, '\t') + "\n";
}

} // namespace

TEST(TextFile, ReadsTablesAndSingleStringsWithEscapesAndBlanks)
{
    // The doubled backslashes reach the parser as single ones, so it sees the two characters \r
    // and not a carriage return.
    const std::string content
        = TableLine("g_strA", "  two\\r\\nlines\\t\\\\ ", "한국어") + "g_strB\tLanguage\\n언 어"; // no final line feed
    const textgen::TextFile file = ParseTextFile(content);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.entries.size(), 2u);

    const textgen::TextEntry& a = file.entries[0];
    EXPECT_EQ(a.name, "g_strA");
    ASSERT_TRUE(a.IsTable());
    EXPECT_EQ(a.slots[0], "  two\r\nlines\t\\ ");
    EXPECT_EQ(a.slots[1], "한국어");
    EXPECT_EQ(a.slots[9], "");

    const textgen::TextEntry& b = file.entries[1];
    EXPECT_FALSE(b.IsTable());
    ASSERT_EQ(b.slots.size(), 1u);
    EXPECT_EQ(b.slots[0], "Language\n언 어");
    EXPECT_EQ(b.line, 2);
}

TEST(TextFile, RefusesMalformedFilesNamingTheLine)
{
    struct Case {
        const char* what;
        std::string content;
        std::string expected; // part of the error
    };
    const std::string good = TableLine("g_strGood", "Good");
    const Case cases[] = {
        {"empty file", "", "line 1"},
        {"three fields", good + "g_strX\ta\tb\n",
         "line 2: expected 2 fields (a single string) or 11 (a table), found 3"},
        {"table one slot short", "g_strX" + std::string(9, '\t') + "\n",
         "line 1: expected 2 fields (a single string) or 11 (a table), found 10"},
        {"blank line", good + "\n" + good, "line 2: expected 2 fields (a single string) or 11 (a table), found 1"},
        {"not a g_str name", TableLine("strX", "x"), "not a g_str name"},
        {"bare prefix", TableLine("g_str", "x"), "not a g_str name"},
        {"name with a blank", TableLine("g_str X", "x"), "not a g_str name"},
        {"duplicate", good + good, "line 2: g_strGood is defined twice"},
        {"unknown escape", TableLine("g_strX", "a\\qb"), "slot 0: unknown escape \\q"},
        {"backslash at the end", TableLine("g_strX", "ok", "a\\"), "slot 1: a backslash ends the field"},
        {"raw carriage return", TableLine("g_strX", "a\rb"), "slot 0: raw control character 13"},
        {"CR LF line end", "g_strX\tx\r\n", "slot 0: raw control character 13"},
        {"truncated UTF-8", TableLine("g_strX", "\xED\x95"), "not valid UTF-8"},
        {"overlong UTF-8", TableLine("g_strX", "\xC0\xAF"), "not valid UTF-8"},
        {"surrogate", TableLine("g_strX", "\xED\xA0\x80"), "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        const textgen::TextFile file = ParseTextFile(c.content);
        EXPECT_NE(file.error.find(c.expected), std::string::npos) << c.what << ": " << file.error;
        // An error must leave no entries, not even those of valid lines read before it.
        EXPECT_TRUE(file.entries.empty()) << c.what;
    }
}

TEST(TextFile, MissingFileIsAnError)
{
    // The failure is expected in the error member, not as an exception.
    const textgen::TextFile file = textgen::ReadTextFile("/nonexistent/texts.tsv");
    EXPECT_NE(file.error.find("cannot open"), std::string::npos);
}

// é is C3 A9 in UTF-8, written \303\251; an octal escape ends after three digits, so the 1 behind
// it stays a character of its own.
TEST(CppLiteral, EscapesWhatTheDataFileCannotShowAndKeepsOctalEscapesShort)
{
    // A digit right after a multi-byte character must not extend the octal escape.
    EXPECT_EQ(textgen::CppLiteral("é1"), "\"\\303\\2511\"");
    EXPECT_EQ(textgen::CppLiteral("a\\b\t\"c\"\r\n"), "\"a\\\\b\\t\\\"c\\\"\\r\\n\"");
    EXPECT_EQ(textgen::CppLiteral(""), "\"\"");
}
