/*
 * Tests the layer that lets Windows paths and file calls work on a POSIX file system. Paths on
 * drive D map to a folder of the sandbox and back, and listing, moving, text conversion and atomic
 * replacing are checked on top of that mapping. Each test creates its SandboxEnvironment first,
 * because the paths resolve through it. Many tests make a file under its real path and reach it
 * under its Windows form, or the other way round, so the two views check each other.
 */
#include "platform/files.h"
#include "platform/paths.h"

#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using helmo_test::SandboxEnvironment;

TEST(Paths, MapTheWindowsForms)
{
    SandboxEnvironment env;
    const std::string d = env.driveD();
    EXPECT_EQ(platform::MapPath("D:\\PX-7362\\RIPFILE\\a.rtl"), d + "/PX-7362/RIPFILE/a.rtl");
    // The drive letter matches in either case, and the trailing separator is kept.
    EXPECT_EQ(platform::MapPath("d:\\"), d + "/");
    EXPECT_EQ(platform::MapPath(".\\log\\"), "log/");
    EXPECT_EQ(platform::MapPath(".\\log\\log_20130502.txt"), "log/log_20130502.txt");
    EXPECT_EQ(platform::MapPath("/tmp/x"), "/tmp/x");
    EXPECT_EQ(platform::ToWindowsPath(d + "/PX-7362/RIPFILE/a.rtl").str(), "D:\\PX-7362\\RIPFILE\\a.rtl");
    // A path outside the drive folder has no Windows form and comes back as it was.
    EXPECT_EQ(platform::ToWindowsPath("/elsewhere/a.rtl").str(), "/elsewhere/a.rtl");
}

TEST(Paths, FolderConfinement)
{
    SandboxEnvironment env;
    std::filesystem::create_directories(env.driveD() + "/PX-7362/RIPFILE");
    EXPECT_TRUE(platform::IsInsideFolder("D:\\PX-7362\\RIPFILE\\a.rtl", "D:\\PX-7362\\RIPFILE\\"));
    // The text begins with the folder's name, yet .. steps into its neighbour, so a comparison of
    // prefixes alone would accept it.
    EXPECT_FALSE(platform::IsInsideFolder("D:\\PX-7362\\RIPFILE\\..\\SETFILE\\x", "D:\\PX-7362\\RIPFILE\\"));
    // The folder itself does not count as inside.
    EXPECT_FALSE(platform::IsInsideFolder("D:\\PX-7362\\RIPFILE", "D:\\PX-7362\\RIPFILE\\"));
    // Given without its trailing backslash, RIPFILE is a prefix of RIPFILEX; the match has to end
    // at a component's border.
    EXPECT_FALSE(platform::IsInsideFolder("D:\\PX-7362\\RIPFILEX\\a", "D:\\PX-7362\\RIPFILE"));
    std::filesystem::create_symlink("/etc", env.driveD() + "/PX-7362/RIPFILE/link");
    // The path is inside by its text, but the link leads to /etc, so links must be resolved before
    // comparing.
    EXPECT_FALSE(platform::IsInsideFolder("D:\\PX-7362\\RIPFILE\\link\\passwd", "D:\\PX-7362\\RIPFILE\\"));

    // Each of these, appended to a folder, could name something other than a file directly in it:
    // nothing, the folder or its parent, a deeper path in either separator, or a drive form.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(platform::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(platform::IsPlainFileName("job 1.rtl"));
    EXPECT_TRUE(platform::IsPlainFileName("작업.rtl"));
}

TEST(Files, ListFolderByPatternSortedWithSizes)
{
    SandboxEnvironment env;
    ASSERT_TRUE(platform::CreateDirectories("D:\\PX-7362\\RIPFILE\\"));
    // Each file holds its own name, so its size is the length of the name: 5 for b.rtl.
    for (const char* n : {"b.rtl", "A.RTL", "c.txt"})
        std::ofstream(env.driveD() + "/PX-7362/RIPFILE/" + n) << n;
    // The pattern ignores case as Windows does, so *.rtl finds A.RTL too.
    const auto list = platform::ListFolder("D:\\PX-7362\\RIPFILE\\*.rtl");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name.str(), "A.RTL");
    EXPECT_EQ(list[1].name.str(), "b.rtl");
    EXPECT_EQ(list[1].size, 5u);
    EXPECT_NE(FileTimeToUInt64(list[0].lastWriteTime), 0u);

    CFileFind ff;
    std::vector<std::string> seen;
    // FindFile only tells whether there is a match. FindNextFile makes the next match current and
    // returns whether another follows, so the names are read after it, and the last one is read
    // while more is already false.
    for (BOOL more = ff.FindFile("D:\\PX-7362\\RIPFILE\\*.*"); more;) {
        more = ff.FindNextFile();
        seen.push_back(ff.GetFileName().str());
        EXPECT_EQ(ff.GetFilePath().str(), "D:\\PX-7362\\RIPFILE\\" + seen.back());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A.RTL", "b.rtl", "c.txt"}));
}

TEST(Files, MoveDeleteExistAndDiskSpace)
{
    SandboxEnvironment env;
    std::ofstream(env.driveD() + "/a") << "x";
    EXPECT_TRUE(PathFileExists("D:\\a"));
    EXPECT_FALSE(PathIsDirectory("D:\\a"));
    EXPECT_TRUE(PathIsDirectory("D:\\"));
    std::ofstream(env.driveD() + "/b") << "y";
    EXPECT_FALSE(MoveFile("D:\\a", "D:\\b")); // never replaces
    // The refused move left both files in place, so the target has to go before the same move can
    // succeed.
    EXPECT_TRUE(DeleteFile("D:\\b"));
    EXPECT_TRUE(MoveFile("D:\\a", "D:\\b"));
    EXPECT_FALSE(PathFileExists("D:\\a"));
    ULONGLONG nFree = 0, nTotal = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx("D:\\", &nFree, &nTotal, nullptr));
    EXPECT_GT(nTotal, 0u);
    EXPECT_LE(nFree, nTotal);
}

TEST(Files, TextModeWritesCrLfAndReadsBoth)
{
    SandboxEnvironment env;
    FILE* fp = _tfopen("D:\\t.txt", "wt");
    ASSERT_NE(fp, nullptr);
    std::fputs("one\ntwo\n", fp);
    std::fclose(fp);
    std::string raw;
    ASSERT_TRUE(platform::ReadWholeFile("D:\\t.txt", raw));
    // Read back without conversion: the 8 characters written became 10 bytes, one CR added before
    // each LF.
    EXPECT_EQ(raw, "one\r\ntwo\r\n");

    // Binary, so the three kinds of line end reach the file as written: CR LF, a bare LF and a
    // lone CR.
    std::ofstream(env.driveD() + "/mixed.txt", std::ios::binary) << "a\r\nb\nc\rd";
    fp = _tfopen("D:\\mixed.txt", "rt");
    ASSERT_NE(fp, nullptr);
    char buf[64] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf, fp);
    std::fclose(fp);
    // Only a CR directly before an LF is dropped, so 8 bytes in the file read as 7 and the CR
    // between c and d stays.
    EXPECT_EQ(std::string(buf, n), "a\nb\nc\rd");

    std::vector<CString> lines;
    ASSERT_TRUE(platform::ReadTextLines("D:\\mixed.txt", lines));
    // The lines are a, b and the rest; a lone CR ends no line, or there would be four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].str(), "b");
}

TEST(Files, AtomicReplaceKeepsTheOldFileOnFailure)
{
    SandboxEnvironment env;
    ASSERT_TRUE(platform::WriteFileAtomic("D:\\JobSet.bin", "old", 3));
    // The callback returns false after writing part of the content, as a full disk might make it
    // do. The target must then keep its old bytes.
    EXPECT_FALSE(platform::WriteFileAtomic("D:\\JobSet.bin", [](FILE* fp) {
        std::fputs("half", fp);
        return false;
    }));
    std::string data;
    ASSERT_TRUE(platform::ReadWholeFile("D:\\JobSet.bin", data));
    EXPECT_EQ(data, "old");
    // The last argument selects text mode: the callback's \n arrives in the file as \r\n.
    ASSERT_TRUE(platform::WriteFileAtomic(
        "D:\\JobSet.bin", [](FILE* fp) { return std::fputs("new\n", fp) >= 0; }, true));
    ASSERT_TRUE(platform::ReadWholeFile("D:\\JobSet.bin", data));
    EXPECT_EQ(data, "new\r\n");
    // No temporary is left behind.
    EXPECT_EQ(platform::ListFolder("D:\\*").size(), 1u);
}

TEST(Files, LeftoversOfAnInterruptedReplaceAreRemovedAndNothingElse)
{
    SandboxEnvironment env;
    const std::string folder = env.dir().file("f");
    // A folder whose name has the form of a leftover; it must survive.
    std::filesystem::create_directories(folder + "/sub.tmp0123abcd");
    // A leftover is a non-empty name, then .tmp, then exactly eight hex digits in either case. So
    // 0123abc is one digit short, 0123abcd1 one too long, 0123abcg ends in a letter that is no
    // digit, and .tmp01234567 has no name in front.
    struct Case {
        const char* name;
        bool removed;
    };
    // clang-format off
    const Case cases[] = {
        {"JobSet.bin.tmp0123abcd", true}, {"a.csv.tmpDEADBEEF", true},  {"a.csv.tmp0123abc", false},
        {"a.csv.tmp0123abcg", false},     {"a.csv.tmp0123abcd1", false}, {".tmp01234567", false},
        {"notes.tmp", false},             {"a.csv", false},
    };
    // clang-format on
    for (const Case& c : cases)
        std::ofstream(folder + "/" + c.name) << "x";
    std::ofstream(env.dir().file("target")) << "kept";
    // The link's name fits the pattern too, but it is no regular file, so it must stay.
    std::filesystem::create_symlink(env.dir().file("target"), folder + "/link.tmp89abcdef");

    // Two is the number of cases marked true; the folder and the link are not counted.
    EXPECT_EQ(platform::RemoveReplaceLeftovers(folder), 2);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.tmp89abcdef"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/sub.tmp0123abcd"));
    // A real replace leaves nothing for it.
    ASSERT_TRUE(platform::WriteFileAtomic(CString(folder + "/a.csv"), "new", 3));
    EXPECT_EQ(platform::RemoveReplaceLeftovers(folder), 0);
}

TEST(Files, ALoadTellsNothingThereFromAFileThatCannotBeReadAndNoReplaceWritesOverTheLatter)
{
    SandboxEnvironment env;
    namespace fs = std::filesystem;
    const std::string folder = env.driveD() + "/PX-7362/SETFILE/";
    fs::create_directories(folder);
    // The target of the symbolic link case. It is read again at the end to show that nothing was
    // written through the link.
    const std::string theirs = env.dir().file("theirs.bin");
    std::ofstream(theirs) << "theirs";
    using platform::LoadResult;
    const auto nothing = [](const std::string&) { return std::string(); };
    struct Case {
        const char* pszName;
        std::string path;
        // Puts what the case names at the path; empty, or why this machine cannot.
        std::function<std::string(const std::string& path)> make;
        LoadResult expected;
    };
    // Held outside the lambda that makes it, so it lasts through the load and the replace of its
    // case and is dropped only after them.
    std::unique_ptr<helmo_test::UnreadableFile> unreadable;
    const Case cases[] = {
        {"nothing", folder + "a.bin", nothing, LoadResult::Missing},
        {"a missing folder on its way", folder + "gone/b.bin", nothing, LoadResult::Missing},
        {"a file of another user's", folder + "c.bin",
         [&](const std::string& path) {
             std::ofstream(path) << "kept";
             unreadable = std::make_unique<helmo_test::UnreadableFile>(path);
             return unreadable->Refusal();
         },
         LoadResult::Unreadable},
        {"a folder", folder + "d.bin",
         [](const std::string& path) {
             fs::create_directories(path);
             return std::string();
         },
         LoadResult::Unreadable},
        {"a symbolic link", folder + "e.bin",
         [&](const std::string& path) {
             fs::create_symlink(theirs, path);
             return std::string();
         },
         LoadResult::Unreadable},
        {"a plain file", folder + "f.bin",
         [](const std::string& path) {
             std::ofstream(path) << "kept";
             return std::string();
         },
         LoadResult::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A case is set up just before it runs. A machine that cannot set it up fails the test
        // with the reason instead of passing unchecked.
        if (const std::string refusal = c.make(c.path); !refusal.empty())
            FAIL() << refusal;
        // A marker: a load that does not return Read must leave the caller's string alone.
        std::string data = "before";
        EXPECT_EQ(platform::LoadFile(CString(c.path), data, 100), c.expected);
        EXPECT_EQ(data, c.expected == LoadResult::Read ? "kept" : "before");
        // A replace makes a missing file, where its folder is, and writes over a readable one.
        const bool bReplaced = platform::WriteFileAtomic(CString(c.path), "new", 3);
        // The two missing cases differ here: a.bin is created, while gone/b.bin is not, since a
        // replace makes no folders. An unreadable path is refused in each of its three forms.
        EXPECT_EQ(bReplaced, c.expected != LoadResult::Unreadable && fs::is_directory(fs::path(c.path).parent_path()));
        unreadable.reset();
        // symlink_status does not follow links, so of the three unreadable cases only the other
        // user's file gets here. It is made readable to show that it still holds its old content.
        if (c.expected == LoadResult::Unreadable && fs::is_regular_file(fs::symlink_status(c.path))) {
            helmo_test::MakeReadable(c.path);
            std::ifstream in(c.path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        }
    }
    std::ifstream in(theirs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
}

TEST(Files, NoWriterCreatesOrReplacesAFileThroughAFolderLinkThatLeavesTheDrive)
{
    SandboxEnvironment env;
    namespace fs = std::filesystem;
    const std::string d = env.driveD();
    const std::string outside = env.dir().file("outside");
    fs::create_directories(outside);
    fs::create_directories(d + "/PX-7362/CONFIG");
    // LISTFILE looks like a folder of the drive, but what is written below it would land outside.
    fs::create_directory_symlink(outside, d + "/PX-7362/LISTFILE");
    // A link that stays inside the drive is the operator's own arrangement.
    fs::create_directory_symlink(d + "/PX-7362/CONFIG", d + "/PX-7362/EXPORT");
    const CString path("D:\\PX-7362\\LISTFILE\\a.lst");
    EXPECT_TRUE(platform::LeadsOutOfDriveD(path));
    EXPECT_FALSE(platform::WriteFileAtomic(path, "new", 3));
    EXPECT_EQ(platform::OpenNewFileNoFollow(path), nullptr);
    // Checked straight after the open, before another call can change errno, which the message
    // below is also built from.
    EXPECT_EQ(errno, ELOOP);
    EXPECT_NE(platform::OpenFailureText(path, errno).find("out of the drive folder"), std::string::npos);
    // The refusal comes before anything is created, so not even a temporary may lie in the outside
    // folder.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(platform::LeadsOutOfDriveD("D:\\PX-7362\\EXPORT\\c.csv"));
    EXPECT_FALSE(platform::LeadsOutOfDriveD("D:\\top.csv"));
    // This path was never on the drive, so it does not lead out of it, even though it names the
    // same outside folder.
    EXPECT_FALSE(platform::LeadsOutOfDriveD(CString(outside + "/elsewhere.csv")));
    EXPECT_TRUE(platform::WriteFileAtomic("D:\\PX-7362\\EXPORT\\c.csv", "new", 3));
    // The write through the inner link arrives in the folder the link points to.
    EXPECT_TRUE(fs::exists(d + "/PX-7362/CONFIG/c.csv"));
}

} // namespace
