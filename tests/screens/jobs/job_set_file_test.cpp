// JobSet.bin: the record layout against a golden image built field by field here, the read
// back, the load rules, and a save that is killed on its way.

#include "job_folder_fixture.h"

#include "platform/files.h"
#include "screens/jobs/job_set_reader.h"

#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using jobtest::JobFolderTest;

// ---- the golden image, written without the program's writer ----
void PutU32(std::string& b, std::size_t at, std::uint32_t v)
{
    // Little-endian: the lowest byte goes first, so 0x01020304 is laid down as 04 03 02 01. A
    // negative int that the caller casts keeps its two's complement: -7 is 0xFFFFFFF9 and becomes
    // F9 FF FF FF.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}
void PutU64(std::string& b, std::size_t at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}
void PutDouble(std::string& b, std::size_t at, double d)
{
    // The bits are moved unchanged, so the comparison is exact and no rounding can hide a
    // difference. -1.5 is 0xBFF8000000000000 and its last two bytes in the image are F8 BF.
    PutU64(b, at, std::bit_cast<std::uint64_t>(d));
}
// Writes the code units low byte first and no terminator; that comes from the zeros the record was
// filled with. A surrogate pair is two units and takes four bytes. The caller must leave enough
// room behind `at`.
void PutUtf16(std::string& b, std::size_t at, const std::u16string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        b[at + 2 * i] = static_cast<char>(s[i] & 0xFF);
        b[at + 2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
}

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a missing file fails the caller's
    // comparison instead of throwing.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller loads it. Opening for output empties a file that was there.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A row with a distinct value in every field.
JobItem SampleRow(int k)
{
    JobItem j;
    j.strFilePath = JobFolderTest::JobPath(k == 0 ? "첫 작업.rtl" : "job_b.rtl");
    j.strFileName = k == 0 ? "첫 작업.rtl" : "job_b.rtl";
    // The eight bytes all differ, so a wrong byte order or a shifted offset shows up in the golden
    // comparison.
    j.nFileSize = 0x0102030405060708ULL + k;
    j.ftCreationTime = UInt64ToFileTime(0x01D9000011112222ULL + k);
    j.ftLastWriteTime = UInt64ToFileTime(0x01D9000033334444ULL + k);
    j.strMemo = k == 0 ? "memo \xF0\x9F\x98\x80 with a pair" : "";
    j.bSettingDone = 1;
    // The load turns JOB_PRINTED into JOB_STANDBY and leaves JOB_RECEIVED, so the two rows cover
    // both ways.
    j.nStatus = k == 0 ? JOB_PRINTED : JOB_RECEIVED;
    j.nOrderNo = 3 + k;
    j.nProgress = 40 + k;
    j.nRepeatMode = 1;
    j.nMainCopyNo = 2;
    j.nSubCopyNo = 5;
    j.nMainLength = 900;
    j.nSubLength = 12000;
    // The repeats agree with the sizes below: 900 / 50.8 = 17.7165, rounded up to 18, and 12000 /
    // 50.8 = 236.2, rounded up to 237.
    j.nMainRepeat = 18;
    j.dMainRepeat = 17.716535433070867;
    j.nSubRepeat = 237;
    j.dMainGap = 0.25;
    j.dSubGap = -1.5;
    j.nRtlWidth = 1200;
    j.nRtlHeight = 600;
    j.nResolutionCode = 4;
    j.dOriginalWidth = 50.8;
    j.dOriginalHeight = 50.8;
    j.dSpecifiedWidth = 900.0;
    j.dSpecifiedLength = 12000.0;
    j.nSpecifiedWidthDots = 21259;
    j.nSpecifiedLengthDots = 141732;
    j.nRightMargin = -7;
    j.nDirection = 1;
    j.nPrintMode = 10;
    j.nDotType = 3;
    j.bColorBand = 0;
    j.nColorBandPos = 17;
    return j;
}

// The offsets are spelled out here, so a change of the program's layout cannot carry the expected
// image along with it. The texts arrive as UTF-16 from the caller, which also keeps the program's
// text conversion out of the expected side.
std::string GoldenRecord(const JobItem& j, const std::u16string& path, const std::u16string& name,
                         const std::u16string& memo)
{
    // Zeros give the texts their terminators and fill whatever they leave free. The path and the
    // name have 520 bytes each, 260 units; the memo has 2,048 bytes, 1,024 units, and ends where
    // the integers begin at 3112.
    std::string r(3264, '\0');
    PutUtf16(r, 0, path);
    PutUtf16(r, 520, name);
    PutU64(r, 1040, j.nFileSize);
    PutU64(r, 1048, FileTimeToUInt64(j.ftCreationTime));
    PutU64(r, 1056, FileTimeToUInt64(j.ftLastWriteTime));
    PutUtf16(r, 1064, memo);
    // clang-format off
    const std::pair<std::size_t, int> ints[] = {
        {3112, j.bSettingDone}, {3116, j.nStatus}, {3120, j.nOrderNo}, {3124, j.nProgress},
        {3128, j.nRepeatMode}, {3132, j.nMainCopyNo}, {3136, j.nSubCopyNo}, {3140, j.nMainLength},
        {3144, j.nSubLength}, {3148, j.nMainRepeat}, {3160, j.nSubRepeat}, {3184, j.nRtlWidth},
        {3188, j.nRtlHeight}, {3192, j.nResolutionCode}, {3232, j.nSpecifiedWidthDots},
        {3236, j.nSpecifiedLengthDots}, {3240, j.nRightMargin}, {3244, j.nDirection}, {3248, j.nPrintMode},
        {3252, j.nDotType}, {3256, j.bColorBand}, {3260, j.nColorBandPos},
    };
    // clang-format on
    for (const auto& [at, v] : ints)
        PutU32(r, at, static_cast<std::uint32_t>(v));
    // Four bytes at 3164 and four at 3196 belong to no field and stay zero. They bring the doubles
    // behind them to multiples of 8, at 3168 and 3200. The whole file is compared, so the writer
    // has to leave zeros there as well.
    const std::pair<std::size_t, double> doubles[] = {
        {3152, j.dMainRepeat},     {3168, j.dMainGap},        {3176, j.dSubGap},          {3200, j.dOriginalWidth},
        {3208, j.dOriginalHeight}, {3216, j.dSpecifiedWidth}, {3224, j.dSpecifiedLength},
    };
    for (const auto& [at, v] : doubles)
        PutDouble(r, at, v);
    return r;
}

// The count is passed apart from the records, so a test can promise two and supply one, or write
// -1 as FF FF FF FF. Records follow the four count bytes with nothing in between.
std::string Image(int nCount, const std::vector<std::string>& records)
{
    std::string b(4, '\0');
    PutU32(b, 0, static_cast<std::uint32_t>(nCount));
    for (const std::string& r : records)
        b += r;
    return b;
}

// A record of a job file in the folder, with the status given.
std::string RecordOf(const std::string& name, int nCode, int nStatus)
{
    // This goes through the program's own RecordFromJobItem, so it serves tests of the load rules
    // and proves nothing about the layout; GoldenRecord does that.
    JobItem j;
    j.strFilePath = JobFolderTest::JobPath(name);
    j.strFileName = name.c_str();
    j.nResolutionCode = nCode;
    j.nStatus = nStatus;
    j.nOrderNo = 2;
    j.nProgress = 60;
    j.bSettingDone = 1;
    j.nMainCopyNo = 4;
    const JobSetRecord r = RecordFromJobItem(j);
    return std::string(r.begin(), r.end());
}

class JobSetFileTest : public JobFolderTest {
protected:
    // The rows live in the global g_arrJobTable and only the counts in the list. A test that fills
    // the table by hand must set m_nJobCount too, because a save writes that many rows.
    CJobList list;
};

TEST_F(JobSetFileTest, SaveWritesEveryFieldAtItsOffset)
{
    g_arrJobTable[0] = SampleRow(0);
    g_arrJobTable[1] = SampleRow(1);
    list.m_nJobCount = 2;
    ASSERT_EQ(list.SaveJobSet(), 0);

    // U+1F600 is the same character as the UTF-8 bytes F0 9F 98 80 in SampleRow(0); in the file it
    // takes the two units D83D DE00.
    const std::u16string memo = u"memo \U0001F600 with a pair";
    const std::string golden
        = Image(2, {
                       GoldenRecord(g_arrJobTable[0], u"D:\\PX-7362\\RIPFILE\\첫 작업.rtl", u"첫 작업.rtl", memo),
                       GoldenRecord(g_arrJobTable[1], u"D:\\PX-7362\\RIPFILE\\job_b.rtl", u"job_b.rtl", u""),
                   });
    EXPECT_EQ(ReadBytes(JobSetFile()), golden);
    // A save leaves its records in g_arrJobSet too. Row 1 starts behind the count and one record,
    // at byte 3268.
    EXPECT_EQ(std::string(g_arrJobSet[1].begin(), g_arrJobSet[1].end()), golden.substr(4 + 3264));
}

TEST_F(JobSetFileTest, ReadBackKeepsTheSettingsAndResetsStatusOrderAndProgress)
{
    // The headers must carry resolution code 4 as SampleRow does. With another code the load would
    // put the rows back to header defaults and the settings would not be kept.
    WriteJob("첫 작업.rtl", Header(1200, 600, 4));
    WriteJob("job_b.rtl", Header(1200, 600, 4));
    g_arrJobTable[0] = SampleRow(0);
    g_arrJobTable[1] = SampleRow(1);
    list.m_nJobCount = 2;
    ASSERT_EQ(list.SaveJobSet(), 0);

    // Table and count are wiped so that what is checked below can come only from the file. The
    // order count starts at 2 to show that the load sets it to 0.
    for (JobItem& row : g_arrJobTable)
        row = JobItem();
    list.m_nJobCount = 0;
    list.m_nOrderCount = 2;
    ASSERT_EQ(list.LoadJobSet(), 0);
    EXPECT_EQ(list.m_nJobCount, 2);
    EXPECT_EQ(list.m_nJobSetCount, 2);
    EXPECT_EQ(list.m_nOrderCount, 0);

    for (int k = 0; k < 2; ++k) {
        JobItem want = SampleRow(k);
        // Both rows were stored with bSettingDone 1, so the stored status makes the difference
        // here and not that flag. The order numbers 3 and 4 and the progress 40 and 41 both go to
        // 0.
        want.nStatus = k == 0 ? JOB_STANDBY : JOB_RECEIVED;
        want.nOrderNo = 0;
        want.nProgress = 0;
        EXPECT_EQ(RecordFromJobItem(g_arrJobTable[k]), RecordFromJobItem(want)) << "row " << k;
        EXPECT_EQ(g_arrJobTable[k].strMemo, want.strMemo);
    }
}

TEST_F(JobSetFileTest, RecordOfAFileWithAnotherResolutionReturnsToItsHeaderDefaults)
{
    WriteJob("job_b.rtl", Header(1800, 900, 7)); // 900 x 600 dpi: 50.8 x 38.1 mm
    JobItem stored = SampleRow(1);
    // A status that is neither standby nor received, so the JOB_RECEIVED found after the load
    // proves a reset.
    stored.nStatus = JOB_ABORT;
    const JobSetRecord r = RecordFromJobItem(stored);
    WriteBytes(JobSetFile(), Image(1, {std::string(r.begin(), r.end())}));

    ASSERT_EQ(list.LoadJobSet(), 0);
    const JobItem& row = g_arrJobTable[0];
    EXPECT_EQ(row.nStatus, JOB_RECEIVED);
    EXPECT_EQ(row.bSettingDone, 0);
    EXPECT_EQ(row.nResolutionCode, 7);
    EXPECT_EQ(row.nRepeatMode, 0);
    EXPECT_EQ(row.nMainCopyNo, 1);
    // 50.8 and 38.1 mm are cut to whole millimetres, not rounded: 50 and not 51.
    EXPECT_EQ(row.nMainLength, 50);
    EXPECT_EQ(row.nSubLength, 38);
    EXPECT_EQ(row.nRtlWidth, 1800);
    EXPECT_DOUBLE_EQ(row.dSpecifiedLength, 900 * 25.4 / 600);
    EXPECT_EQ(row.nSpecifiedWidthDots, 1800);
    EXPECT_EQ(row.nRightMargin, 0);
    EXPECT_EQ(row.nPrintMode, 1);
    EXPECT_EQ(row.nDotType, 2);
    EXPECT_EQ(row.nDirection, 1);
    EXPECT_EQ(row.bColorBand, 1);
    EXPECT_EQ(row.nColorBandPos, 20);
    // What identifies the job stays.
    EXPECT_EQ(row.strFilePath, stored.strFilePath);
    // The stored size is 0x0102030405060709, which the small file written above cannot have, so it
    // was taken from the record and not from the disk.
    EXPECT_EQ(row.nFileSize, stored.nFileSize);
    EXPECT_EQ(FileTimeToUInt64(row.ftCreationTime), FileTimeToUInt64(stored.ftCreationTime));
    EXPECT_EQ(row.strMemo, stored.strMemo);
}

struct RefusedImage {
    const char* pszCase;
    std::string bytes;
};

TEST_F(JobSetFileTest, RefusedFileLeavesTheTableAsItWasAndIsKeptAsBadOnce)
{
    const std::string one = RecordOf("a.rtl", 0, JOB_STANDBY);
    std::string countOnly(4, '\0');
    // Each case lies just outside a limit: the table holds 256 rows, 3263 is one byte less than a
    // record, and three bytes do not make a count.
    const RefusedImage cases[] = {
        {"count 257", Image(257, {one})},
        {"count -1", Image(-1, {one})},
        {"two promised, one there", Image(2, {one})},
        {"record cut short", Image(1, {one}).substr(0, 4 + 3263)},
        {"count cut short", countOnly.substr(0, 3)},
    };
    for (const RefusedImage& c : cases) {
        SCOPED_TRACE(c.pszCase);
        WriteBytes(JobSetFile(), c.bytes);
        // Known values that a partial load would disturb: one row named job_b.rtl, and a set count
        // of 5, which none of the images contains.
        g_arrJobTable[0] = SampleRow(1);
        list.m_nJobCount = 1;
        list.m_nJobSetCount = 5;
        boxes.clear();
        EXPECT_EQ(list.LoadJobSet(), -1);
        EXPECT_EQ(list.m_nJobCount, 1);
        EXPECT_EQ(list.m_nJobSetCount, 5);
        EXPECT_EQ(g_arrJobTable[0].strFileName, "job_b.rtl");
        // The refused file is kept beside it, replacing an older one, and said once.
        EXPECT_EQ(ReadBytes(JobSetFile() + ".bad"), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(JobSetFile()));
        EXPECT_EQ(boxes, std::vector<CString>{"[JobSet.bin] Can not open file."});
        // The first load moved the file away, so this one finds none. It fails again but adds no
        // message.
        EXPECT_EQ(list.LoadJobSet(), -1);
        EXPECT_EQ(boxes.size(), 1u);
        // The next save writes a new file and leaves the kept one alone.
        ASSERT_EQ(list.SaveJobSet(), 0);
        EXPECT_EQ(ReadBytes(JobSetFile() + ".bad"), c.bytes);
    }
    // The save in the last round made a valid file, which has to go before the missing file can be
    // tried.
    std::filesystem::remove(JobSetFile());
    boxes.clear();
    EXPECT_EQ(list.LoadJobSet(), -1);
    EXPECT_TRUE(boxes.empty()) << "a missing file is no refusal";
}

TEST_F(JobSetFileTest, CountLimitsAndTrailingBytes)
{
    // Zero is a valid count and empties the list, here from three rows to none.
    WriteBytes(JobSetFile(), Image(0, {}));
    list.m_nJobCount = 3;
    EXPECT_EQ(list.LoadJobSet(), 0);
    EXPECT_EQ(list.m_nJobCount, 0);

    std::vector<std::string> records;
    records.reserve(256);
    for (int i = 0; i < 256; ++i)
        records.push_back(RecordOf("j" + std::to_string(i) + ".rtl", 0, JOB_RECEIVED));
    // 256 is the highest count taken, and bytes behind the promised records are ignored: the file
    // has 4 + 256 * 3264 + 4 = 835,592 bytes. The test writes none of these job files, and their
    // rows are loaded all the same.
    WriteBytes(JobSetFile(), Image(256, records) + "tail");
    EXPECT_EQ(list.LoadJobSet(), 0);
    EXPECT_EQ(list.m_nJobCount, 256);
    EXPECT_EQ(g_arrJobTable[255].strFileName, "j255.rtl");
}

TEST_F(JobSetFileTest, RowsWhoseStoredPathLeavesTheJobFolderAreDropped)
{
    WriteJob("a.rtl", Header(100, 100, 0));
    WriteJob("b.rtl", Header(100, 100, 0));
    // By its text this path lies in the job folder, but the link leads out of it, so comparing the
    // beginning of the path would not be enough.
    std::filesystem::create_symlink("/etc/hostname", JobFolder() + "/link.rtl");
    auto recordAt = [](const CString& path) {
        JobItem j;
        j.strFilePath = path;
        j.strFileName = platform::FileNameOf(path);
        const JobSetRecord r = RecordFromJobItem(j);
        return std::string(r.begin(), r.end());
    };
    WriteBytes(JobSetFile(), Image(7, {
                                          recordAt(JobPath("a.rtl")),
                                          recordAt("D:\\PX-7362\\RIPFILE\\..\\SETFILE\\JobSet.bin"),
                                          recordAt("/etc/passwd"),
                                          recordAt(""),
                                          recordAt("relative.rtl"),
                                          recordAt(JobPath("link.rtl")),
                                          recordAt(JobPath("b.rtl")),
                                      }));

    ASSERT_EQ(list.LoadJobSet(), 0);
    // m_nJobSetCount keeps the number the file promised; m_nJobCount is the number of rows that
    // were kept.
    EXPECT_EQ(list.m_nJobSetCount, 7);
    ASSERT_EQ(list.m_nJobCount, 2);
    EXPECT_EQ(g_arrJobTable[0].strFileName, "a.rtl");
    EXPECT_EQ(g_arrJobTable[1].strFileName, "b.rtl");
    // g_arrJobSet is closed up together with the table: b.rtl was the seventh record and is at
    // index 1 in both.
    EXPECT_EQ(RecordFilePath(g_arrJobSet[1]), JobPath("b.rtl"));
}

TEST_F(JobSetFileTest, TextsAreCutAtTheirFieldWithATerminator)
{
    const CString memo1023(std::string(1022, 'm') + "\xEC\x95\x88"); // 1,023 units, the last Korean
    JobItem j;
    j.strFilePath = JobPath(std::string(300, 'p') + ".rtl");
    // The name field has 260 units and the last, 259, is the terminator's. Only one half of the
    // pair would fit, so both are dropped and 258 units remain.
    j.strFileName = CString(std::string(258, 'n') + "\xF0\x9F\x98\x80"); // a pair at units 258 and 259
    j.strMemo = memo1023;
    g_arrJobTable[0] = j;
    // Now 1,024 units, one more than the memo field holds beside its terminator. The x is lost and
    // both rows read back alike.
    j.strMemo = memo1023 + "x";
    g_arrJobTable[1] = j;
    list.m_nJobCount = 2;
    ASSERT_EQ(list.SaveJobSet(), 0);

    const std::string bytes = ReadBytes(JobSetFile());
    ASSERT_EQ(bytes.size(), 4u + 2 * 3264);
    // The records are unpacked directly, not through LoadJobSet, so the path and status rules of a
    // load stay out of this test.
    JobItem back0, back1;
    JobSetRecord r;
    std::copy_n(bytes.begin() + 4, 3264, r.begin());
    CopyRecordToJobItem(back0, r);
    std::copy_n(bytes.begin() + 4 + 3264, 3264, r.begin());
    CopyRecordToJobItem(back1, r);
    EXPECT_EQ(back0.strMemo, memo1023);
    EXPECT_EQ(back1.strMemo, memo1023);
    EXPECT_EQ(back0.strFilePath.ToUtf16().size(), 259u);
    EXPECT_EQ(back0.strFileName, CString(std::string(258, 'n'))); // the pair is never split
    // Each field keeps its terminator.
    EXPECT_EQ(bytes[4 + 518], 0);
    EXPECT_EQ(bytes[4 + 519], 0);
    // Unit 1,023 of the memo, the last before the integers: 1064 + 2 * 1023 = 3110.
    EXPECT_EQ(bytes[4 + 1064 + 2046], 0);
}

TEST_F(JobSetFileTest, SavingNoRowsWritesTheCountAlone)
{
    // An empty list still gives a valid file, which a later load takes as no jobs and not as a
    // missing file.
    list.m_nJobCount = 0;
    ASSERT_EQ(list.SaveJobSet(), 0);
    EXPECT_EQ(ReadBytes(JobSetFile()), std::string(4, '\0'));
}

TEST_F(JobSetFileTest, SaveInAFolderThatIsGoneIsReported)
{
    // A save does not make the folder, which is CreateJobSetFolder's work. It returns -1 and
    // reports once.
    std::filesystem::remove_all(m_sandbox.driveD() + "/PX-7362/SETFILE");
    list.m_nJobCount = 0;
    EXPECT_EQ(list.SaveJobSet(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "[JobSet.bin] Can not open file.");
}

TEST_F(JobSetFileTest, SettingsFolderIsMadeWhenMissing)
{
    // The parent goes too, so both levels have to be made. The second call then finds the folder
    // there and succeeds as well, without a message.
    std::filesystem::remove_all(m_sandbox.driveD() + "/PX-7362");
    EXPECT_EQ(list.CreateJobSetFolder(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_sandbox.driveD() + "/PX-7362/SETFILE"));
    EXPECT_EQ(list.CreateJobSetFolder(), 0);

    std::filesystem::remove_all(m_sandbox.driveD() + "/PX-7362/SETFILE");
    // A plain file of that name must not pass for the folder.
    WriteBytes(m_sandbox.driveD() + "/PX-7362/SETFILE", "a file in the way");
    EXPECT_EQ(list.CreateJobSetFolder(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Can not create a directory. - D:\\PX-7362\\SETFILE\\");
}

// A child process saves a full table over and over and is killed at some moment: the
// file is then the old one or a new one, whole.
TEST_F(JobSetFileTest, KilledSaveLeavesAWholeFile)
{
    // Three old rows against 256 new ones, so the size tells the files apart: 9,796 bytes or
    // 835,588.
    for (int i = 0; i < 3; ++i)
        g_arrJobTable[i] = SampleRow(1);
    list.m_nJobCount = 3;
    ASSERT_EQ(list.SaveJobSet(), 0);
    const std::string oldBytes = ReadBytes(JobSetFile());
    // Filled before the fork, because the child saves the copy of the table it inherits.
    for (int i = 0; i < kJobTableRows; ++i)
        g_arrJobTable[i] = SampleRow(0);

    const std::size_t nNewSize = 4 + 256 * 3264;
    for (int delayUs : {0, 300, 1500, 4000}) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CJobList child;
            child.m_nJobCount = kJobTableRows;
            // The byte tells the parent that the child is running, so the delay counts from here
            // and not from the fork.
            char ch = 1;
            (void)!::write(started[1], &ch, 1);
            // The loop has no exit, so the child does not run on into the rest of the test;
            // SIGKILL ends it.
            for (;;)
                child.SaveJobSet();
        }
        char ch = 0;
        ASSERT_EQ(::read(started[0], &ch, 1), 1);
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(started[0]);
        ::close(started[1]);

        // waitpid has returned by now, so no process is still writing while the file is judged.
        const std::string bytes = ReadBytes(JobSetFile());
        SCOPED_TRACE(delayUs);
        ASSERT_TRUE(bytes == oldBytes || bytes.size() == nNewSize);
        JobSetContent content;
        // The right size is not enough: the reader must accept the image too, so the count has to
        // agree with the records behind it.
        EXPECT_TRUE(ReadJobSetImage(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), content));
    }
}

} // namespace
