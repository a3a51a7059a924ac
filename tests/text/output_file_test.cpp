/*
 * Checks that WriteIfChanged leaves a matching file alone, replaces or creates it otherwise, and
 * returns false when it cannot write. Rewrites show in the modification time, which is first set
 * back an hour so that a new write cannot match it by chance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file as an earlier generator run left it, an hour ago.
fs::file_time_type WriteOld(const std::string& path, const std::string& content)
{
    // The stream closes within this statement; a later flush would undo the time set below.
    std::ofstream(path, std::ios::binary) << content;
    const fs::file_time_type old = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, old);
    return old;
}

} // namespace

TEST(OutputFile, LeavesAFileWithTheSameContentUntouched)
{
    helmo_test::TempDir dir;
    const std::string path = dir.file("text_tables.h");
    const fs::file_time_type old = WriteOld(path, "#pragma once\n");

    ASSERT_TRUE(textgen::WriteIfChanged(path, "#pragma once\n"));
    EXPECT_EQ(fs::last_write_time(path), old) << "the files that include it would be rebuilt";
}

TEST(OutputFile, WritesANewOrChangedFile)
{
    helmo_test::TempDir dir;
    const std::string changed = dir.file("changed.h");
    const fs::file_time_type old = WriteOld(changed, "#pragma once\nint a;\n");
    // The new content is the beginning of the old, so comparing only its length, or writing
    // without truncation, would be caught here.
    ASSERT_TRUE(textgen::WriteIfChanged(changed, "#pragma once\n"));
    EXPECT_EQ(Content(changed), "#pragma once\n") << "a shorter content leaves nothing of the old one";
    EXPECT_NE(fs::last_write_time(changed), old);

    const std::string fresh = dir.file("fresh.cpp");
    ASSERT_TRUE(textgen::WriteIfChanged(fresh, "int b;\n"));
    EXPECT_EQ(Content(fresh), "int b;\n");
}

TEST(OutputFile, ReportsAFileThatCannotBeWritten)
{
    helmo_test::TempDir dir;
    // The parent folders do not exist, and WriteIfChanged is expected not to create them.
    EXPECT_FALSE(textgen::WriteIfChanged(dir.file("missing/folder/text_tables.h"), "x"));
}
