// The console as a process against the simulated controller: start-up, the settings
// download, the firmware handshake, the keep-alive, the link loss and the close, also by a
// quit signal while a print runs.

#include "console_process.h"
#include "frame.h"
#include "sim_controller.h"
#include "support/temp_dir.h"
#include "support/registry_dword.h"

#include "platform/installation.h"
#include "platform/registry.h"
#include "platform/test_seam.h"
#include "rtlgen/rtl_patterns.h"
#include "rtlgen/rtl_writer.h"
#include "support/job_history_bytes.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The first of three consecutive status addresses, asked in turn: 0x66C1, 0x66C2, 0x66C3, then
// 0x66C1 again.
constexpr WORD kStatusFirst = 0x66C1;

// The part of a request that is compared for the whole trace. Data bytes are checked separately,
// for a few chosen requests.
struct Expected {
    BYTE command;
    WORD address;
    BYTE length;
};

// The settings download: three reads, then the writes in the order the controller expects.
std::vector<Expected> DownloadTrace()
{
    // The order matters beyond the comparison: the tests pick requests by their index here. Entry
    // 4 is the write to 0x5100, entries 16 to 31 are the loop's blocks, entry 33 is the write to
    // 0x8108 and entry 38, the last, the write to 0x0006.
    std::vector<Expected> t = {
        {sim::kCmdRead, 0x0001, 24},  {sim::kCmdRead, 0x1110, 4},   {sim::kCmdRead, 0x5124, 4},
        {sim::kCmdWrite, 0x1104, 32}, {sim::kCmdWrite, 0x5100, 16}, {sim::kCmdWrite, 0x5134, 8},
        {sim::kCmdWrite, 0x5138, 4},  {sim::kCmdWrite, 0x8100, 16}, {sim::kCmdWrite, 0x513C, 16},
        {sim::kCmdWrite, 0x5140, 32}, {sim::kCmdWrite, 0x5130, 4},  {sim::kCmdWrite, 0x0114, 4},
        {sim::kCmdWrite, 0x0114, 4},  {sim::kCmdWrite, 0x0114, 4},  {sim::kCmdWrite, 0x1114, 4},
        {sim::kCmdWrite, 0x7110, 4},
    };
    // Sixteen writes of length 32 whose addresses advance by 4, from 0xC000 to 0xC03C.
    for (WORD k = 0; k < 16; ++k)
        t.push_back({sim::kCmdWrite, static_cast<WORD>(0xC000 + 4 * k), 32});
    for (const Expected& e : std::initializer_list<Expected>{{sim::kCmdWrite, 0x8104, 16},
                                                             {sim::kCmdWrite, 0x8108, 4},
                                                             {sim::kCmdWrite, 0x810C, 4},
                                                             {sim::kCmdWrite, 0x8114, 4},
                                                             {sim::kCmdWrite, 0x8118, 32},
                                                             {sim::kCmdWrite, 0x5214, 32},
                                                             {sim::kCmdWrite, 0x0006, 4}})
        t.push_back(e);
    return t;
}

// Binary mode keeps the "\r\n" that the log checks search for. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void StoreDword(const char* pszName, int nValue)
{
    helmo_test::StoreRegistryDword(pszName, nValue);
}

// Gives each test its own sandbox and a running simulated controller. The console is a separate
// process, so a test reaches it through the settings stored before the start, the simulator's
// behaviour, signals, and the files it leaves.
class ConsoleRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        SimConfig config;
        config.timings.actionDelayMs = 20;
        std::string error;
        // A fatal failure here keeps the test body from running, so no test starts a console
        // without its controller.
        ASSERT_TRUE(sim.StartOnFreePortOffset(config, 25, &error)) << error;
        // Stored before any console starts, because the child process learns the controller's
        // address and port offset from these settings.
        CInstallationSettings::Instance().SetString("ControllerAddress", "127.0.0.1");
        CInstallationSettings::Instance().SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
        runtime = apptest::MakeRuntimeFolder(sandbox.dir().path());
    }
    void TearDown() override { sim.Stop(); }

    // The copy is made inside WithMachine, so callers can loop over it while the simulator goes on
    // recording requests.
    std::vector<SimRequest> Requests()
    {
        return sim.WithMachine(
            [](CSimMachine& m) { return std::vector<SimRequest>(m.Requests().begin(), m.Requests().end()); });
    }
    // Returns the first file found in the log folder, in no promised order, so it relies on the
    // folder holding a single log. An empty folder gives an empty string; a missing one throws.
    std::string LogText()
    {
        for (const auto& e : std::filesystem::directory_iterator(sandbox.dir().path() + "/log"))
            return ReadFile(e.path().string());
        return {};
    }

    // Declared before the simulator and therefore destroyed after it: the folders outlast what
    // runs in them.
    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    std::string runtime;
};

// Position of the line's message in the log, or npos.
std::size_t LogLine(const std::string& log, const std::string& message, std::size_t from = 0)
{
    // The separator in front and the line end behind make the message match to its end. "Printing
    // - Abort." is thus not found in "Printing - Abort : the controller did not confirm the
    // stop.", which lets a test tell the two apart.
    return log.find(" : " + message + "\r\n", from);
}

TEST_F(ConsoleRunTest, BringsTheLinkUpKeepsItAliveAndClosesAfterTheLinkIsLost)
{
    // Stored before the start, so that the value can be followed through the download to the
    // controller and back into the registry at the end.
    StoreDword("Print Origin", -200);
    const std::string picture = platform::test::OutputFolder() + "/main_dialog_after_start_up.png";
    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(runtime, {"--screenshot", picture}));
    ASSERT_FALSE(console.WaitForLine("[run]", 60s).empty()) << "the link never came up";
    EXPECT_EQ(console.WaitForLine("[screenshot]", 10s), "[screenshot] written");

    // Status requests in turn, never faster than one per 80 ms.
    QElapsedTimer window;
    // Started before the first count, so the time measured covers at least the span between the
    // two counts.
    window.start();
    auto statusCount = [&] {
        int n = 0;
        for (const SimRequest& r : Requests())
            n += r.command == sim::kCmdStatus;
        return n;
    };
    const int nBefore = statusCount();
    std::this_thread::sleep_for(1200ms);
    const int nDuring = statusCount() - nBefore;
    EXPECT_GE(nDuring, 3);
    // The upper bound follows the time really spent: 1200 ms gives 1200 / 80 + 2 = 17 requests,
    // the 2 allowing for requests at the edges of the window. A slow machine that sleeps longer
    // raises the bound with it.
    EXPECT_LE(nDuring, window.elapsed() / 80 + 2);

    // From now on the controller answers no status request.
    QElapsedTimer silence;
    // The fault is set and the requests are counted in one WithMachine call. Split in two, a
    // request could slip in between and upset the exact count of unanswered requests further down.
    const std::size_t nAnswered = sim.WithMachine([&](CSimMachine& m) {
        m.Faults().Add({SimReplyFault::NoReply, std::nullopt, sim::kCmdStatus, -1});
        silence.start();
        return m.Requests().size();
    });
    // (A start without the right to raise the priority shows that failure first.)
    EXPECT_EQ(console.WaitForLine("[box] The GUI", 30s),
              "[box] The GUI communication has been disconnected. Exit the program and please re-run.");
    // 25 × 152 is 3800 ms, less 100 ms of tolerance: the loss must not be announced before 3700 ms
    // of silence.
    EXPECT_GE(silence.elapsed(), 25 * 152 - 100);
    ASSERT_EQ(console.WaitForExit(30s), 0);
    EXPECT_TRUE(console.HasLine("[exit] 0"));
    // WaitForExit has read the remaining output, so no time is needed. The search goes on after
    // the box line, which means the confirmation has to follow the box.
    EXPECT_FALSE(console.WaitForLine("[confirmed]", 0ms).empty()) << "the close was not confirmed";

    const std::vector<SimRequest> requests = Requests();
    const std::vector<Expected> download = DownloadTrace();
    // Three reads and 36 writes. The fixed indexes used below hold only for this length.
    ASSERT_EQ(download.size(), 3u + 36u);
    // Download, handshake, download again, then only status requests.
    std::vector<Expected> expected = download;
    // The handshake takes indexes 39 and 40, between the two downloads of 39 requests, which makes
    // 80 expected requests in all.
    expected.push_back({sim::kCmdWrite, 0x0002, 4});
    expected.push_back({sim::kCmdRead, 0x0003, 4});
    expected.insert(expected.end(), download.begin(), download.end());
    // Must hold before the loop, which indexes requests up to the last expected one.
    ASSERT_GE(requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        EXPECT_EQ(requests[i].command, expected[i].command);
        EXPECT_EQ(requests[i].address, expected[i].address);
        EXPECT_EQ(requests[i].length, expected[i].length);
    }
    // The settings, read from the registry, went out in their blocks.
    const SimRequest& sysRef = requests[4];
    // Index 4 is the download's write to 0x5100. The size is asserted first because the bytes are
    // then read by position.
    ASSERT_EQ(sysRef.data.size(), 16u);
    // Values go out low byte first: -200 is 0xFF38 in 16 bits, sent as 0x38, 0xFF, and 1000 is
    // 0x03E8, sent as 0xE8, 0x03.
    EXPECT_EQ(sysRef.data[0], 0x38); // print origin -200
    EXPECT_EQ(sysRef.data[1], 0xFF);
    EXPECT_EQ(sysRef.data[2], 0xE8); // purging time 1000 ms
    EXPECT_EQ(sysRef.data[3], 0x03);
    // Index 33 is the write to 0x8108: 16 leading entries, 16 loop blocks, then the second of the
    // closing writes.
    EXPECT_EQ(requests[33].data, (std::vector<BYTE>{0x00, 0x00, 0x00, 0x00})); // ink pumps off
    EXPECT_EQ(requests[38].data, (std::vector<BYTE>{0x55, 0x00, 0x00, 0x00})); // firmware run
    // Index 39 is the first request after the download, the write to 0x0002.
    EXPECT_EQ(requests[39].data, (std::vector<BYTE>{0x55, 0x00, 0x00, 0x00})); // handshake

    int nStatus = 0;
    // Runs to the very last request, so the check also covers the close: a read or write sent
    // after the link was lost would fail here.
    for (std::size_t i = expected.size(); i < requests.size(); ++i) {
        ASSERT_EQ(requests[i].command, sim::kCmdStatus) << "request " << i;
        EXPECT_EQ(requests[i].address, kStatusFirst + nStatus % 3) << "request " << i;
        ++nStatus;
    }
    // nAnswered is the count at the moment the replies stopped. The console must give up after
    // exactly 25 silent requests and send nothing afterwards.
    EXPECT_EQ(requests.size() - nAnswered, 25u) << "unanswered status requests";

    const std::string log = LogText();
    const std::size_t nStart = LogLine(log, "Software start.");
    const std::size_t nOn = LogLine(log, "RUN : ON.");
    const std::size_t nOff = LogLine(log, "RUN : OFF.");
    const std::size_t nLost
        = LogLine(log, "The GUI communication has been disconnected. Exit the program and please re-run.");
    const std::size_t nEnd = LogLine(log, "Software end.");
    ASSERT_NE(nStart, std::string::npos) << log;
    EXPECT_LT(nStart, nOn);
    EXPECT_LT(nOn, nOff);
    EXPECT_LT(nOff, nLost);
    EXPECT_LT(nLost, nEnd);
    // npos is the largest value, so a missing line still passes as the right side of EXPECT_LT.
    // The earlier lines are caught as the left side of the next comparison; the last one needs
    // this check of its own.
    EXPECT_NE(nEnd, std::string::npos);
    // The settings were downloaded twice, yet the log may report the link as up only once. The
    // search starts just behind the first report.
    EXPECT_EQ(LogLine(log, "RUN : ON.", nOn + 1), std::string::npos) << "one bring-up only";

    // Every setting was saved, the one read at start-up with it.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwOrigin = 0;
    EXPECT_TRUE(platform::RegistryReadDword(hKey, "Print Origin", dwOrigin));
    // The registry holds an unsigned 32-bit value; the cast brings back the negative number.
    EXPECT_EQ(static_cast<int>(dwOrigin), -200);
    DWORD dwModel = 0;
    EXPECT_TRUE(platform::RegistryReadDword(hKey, "Model Name", dwModel));
    EXPECT_EQ(dwModel, 11u);
    BYTE table[512] = {};
    // The return value is the number of bytes read, so 512 means that the whole table was stored.
    EXPECT_EQ(platform::RegistryReadBinary(hKey, "Feed Compensation Table Value", table, sizeof table), 512);
    RegCloseKey(hKey);
}

TEST_F(ConsoleRunTest, ALinkLossSavesTheSettingsAndADeclinedExitKeepsTheConsoleOpen)
{
    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(runtime, {"--decline-exit"}));
    ASSERT_FALSE(console.WaitForLine("[run]", 60s).empty()) << "the link never came up";
    // Gives 0 when the key cannot be opened, which tells a registry without saved settings from
    // one that holds the model, 11.
    auto storedModel = [] {
        HKEY hKey = nullptr;
        DWORD dwModel = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
            platform::RegistryReadDword(hKey, "Model Name", dwModel);
            RegCloseKey(hKey);
        }
        return dwModel;
    };
    // Taken while the link runs, this shows that the 11 found later came from the link loss and
    // not from the start-up.
    EXPECT_EQ(storedModel(), 0u) << "nothing is saved while the link runs";

    sim.WithMachine([](CSimMachine& m) {
        m.Faults().Add({SimReplyFault::NoReply, std::nullopt, sim::kCmdStatus, -1});
    });
    EXPECT_FALSE(console.WaitForLine("[box] The GUI", 30s).empty());
    EXPECT_FALSE(console.WaitForLine("[declined]", 10s).empty()) << "the exit was not asked";
    // Leaves time for an end that wrongly follows the declined question, so that Running() does
    // not look too early.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(console.Running()) << "the operator said No";
    EXPECT_EQ(storedModel(), 11u) << "the link loss saved every setting";
    console.Kill();
}

// Both starts share the runtime folder, where the single-instance guard lives; with a folder of
// its own the second console would not meet the first.
TEST_F(ConsoleRunTest, ASecondStartUnderAnyNameEndsWithItsMessageAndAFailureStatus)
{
    apptest::ConsoleProcess first;
    ASSERT_TRUE(first.Start(runtime));
    ASSERT_FALSE(first.WaitForLine("[run]", 60s).empty());

    // The same program, and the program under another name.
    const std::string other = sandbox.dir().file("console-by-another-name");
    // The link leads to the same program under a different file name, so a guard that went by the
    // name would let it through.
    ASSERT_EQ(::symlink(HELMO_CONSOLE_DRIVER, other.c_str()), 0);
    for (const std::string& program : {std::string(HELMO_CONSOLE_DRIVER), other}) {
        SCOPED_TRACE(program);
        apptest::ConsoleProcess second;
        ASSERT_TRUE(second.Start(runtime, {}, program));
        // 1 is the status the second console returns itself; a crash or a time-out would give -1.
        EXPECT_EQ(second.WaitForExit(30s), 1);
        EXPECT_TRUE(second.HasLine("[box] Is Already Running."));
        EXPECT_FALSE(second.HasLine("[dialog] 102")) << "the second start showed a main dialog";
    }
    // The refused starts must leave the first console untouched.
    EXPECT_TRUE(first.Running());
    first.Kill();
}

// Every line of a log, which must end with a whole line.
std::vector<std::string> LogLines(const std::string& log)
{
    // For "a\r\nbc\r\n" the position moves from 0 to 3 to 7, the length of the text. For "a\r\nbc"
    // it stops at 3 of 5 and the check after the loop fails. A blank line is returned as an empty
    // string.
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(log.substr(at, end - at));
    EXPECT_EQ(at, log.size()) << "the log ends inside a line";
    return lines;
}

TEST_F(ConsoleRunTest, AKilledConsoleLeavesEveryLineItLoggedWhole)
{
    // A refused installation value is logged as the console starts.
    std::ofstream(CInstallationSettings::Instance().FilePath(), std::ios::app) << "OnScreenKeyboard=onboard\n";
    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(runtime));
    ASSERT_FALSE(console.WaitForLine("[run]", 60s).empty());
    // SIGKILL leaves the console no chance to write anything more, so the log holds just what had
    // reached the file by then.
    console.Kill();

    const std::string log = LogText();
    // A time stamp down to three digits after the seconds, the separator and at least one
    // character. regex_match compares the whole line, so a cut stamp, an empty message or two
    // lines run together at the front do not pass as a stamp.
    const std::regex whole(R"(\d{4}\.\d\d\.\d\d-\d\d:\d\d:\d\d-\d{3} : .+)");
    const std::vector<std::string> lines = LogLines(log);
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    EXPECT_NE(LogLine(log, "Software start."), std::string::npos) << log;
    EXPECT_NE(LogLine(log, "RUN : ON."), std::string::npos) << log;
    EXPECT_NE(log.find(" : installation setting OnScreenKeyboard = \"onboard\""), std::string::npos) << log;
    EXPECT_EQ(LogLine(log, "Software end."), std::string::npos) << "a killed console writes no end";
}

TEST_F(ConsoleRunTest, AQuitSignalWhileAMessageBoxIsOpenEndsTheConsoleInOrder)
{
    apptest::ConsoleProcess console;
    // Boxes are reported but not answered, so the signal arrives while the link-loss box is still
    // open.
    ASSERT_TRUE(console.Start(runtime, {"--leave-boxes-open"}));
    ASSERT_FALSE(console.WaitForLine("[run]", 60s).empty()) << "the link never came up";
    sim.WithMachine([](CSimMachine& m) {
        m.Faults().Add({SimReplyFault::NoReply, std::nullopt, sim::kCmdStatus, -1});
    });
    ASSERT_FALSE(console.WaitForLine("[box] The GUI", 30s).empty());
    // The link loss saved the settings already: emptied now, they are there again only if
    // the end saved them.
    std::ofstream(platform::RegistryFilePath(), std::ios::trunc) << "[General]\n";

    QElapsedTimer clock;
    clock.start();
    console.Signal(SIGTERM);
    // 0 shows that the console ended by its own return: a process that the signal itself killed
    // would give -1, and so would a time-out.
    EXPECT_EQ(console.WaitForExit(10s), 0);
    std::printf("[ measured ] SIGTERM to exit: %lld ms\n", static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(console.HasLine("[exit] 0"));

    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwModel = 0;
    EXPECT_TRUE(platform::RegistryReadDword(hKey, "Model Name", dwModel)) << "the settings were not written";
    EXPECT_EQ(dwModel, 11u);
    RegCloseKey(hKey);

    const std::string log = LogText();
    const std::size_t nLost
        = LogLine(log, "The GUI communication has been disconnected. Exit the program and please re-run.");
    const std::size_t nEnd = LogLine(log, "Software end.");
    ASSERT_NE(nLost, std::string::npos) << log;
    EXPECT_LT(nLost, nEnd);
    // Needed beside the comparison above, which a missing end line would pass because npos is
    // larger than any position.
    EXPECT_NE(nEnd, std::string::npos) << log;
    // The log must finish with a row of 40 asterisks and an empty line, so nothing may be logged
    // after this closing mark.
    EXPECT_TRUE(log.ends_with(" : " + std::string(40, '*') + "\r\n\r\n")) << log;
}

TEST_F(ConsoleRunTest, AStartMakesTheMissingFoldersAndRemovesWhatAKilledConsoleLeft)
{
    // What kills during saves leave: temporaries of the replace beside the files, and an empty
    // lock of the registry file. Some folders of the tree are missing, as on a fresh install.
    const std::string tree = sandbox.driveD() + "/PX-7362";
    // Two of the seven folders checked below exist beforehand, because the leftovers need them;
    // the start has to make the others.
    std::filesystem::create_directories(tree + "/SETFILE");
    std::filesystem::create_directories(tree + "/LISTFILE");
    // Each name ends in ".tmp" and eight hexadecimal digits. The operator's notes.tmp lacks the
    // digits and has to survive.
    const std::vector<std::string> leftovers = {
        tree + "/SETFILE/JobSet.bin.tmp1a2b3c4d",
        tree + "/LISTFILE/JobHistory.lst.tmp00ff00ff",
        CInstallationSettings::Instance().FilePath() + ".tmpabcdef01",
    };
    for (const std::string& path : leftovers)
        std::ofstream(path) << "half";
    std::ofstream(tree + "/SETFILE/notes.tmp") << "the operator's";
    const std::string lock = platform::RegistryFilePath() + ".lock";
    std::ofstream(lock, std::ios::trunc).close();

    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(runtime));
    ASSERT_FALSE(console.WaitForLine("[run]", 60s).empty()) << "the link never came up";
    // The link report comes after the folders were prepared, so these checks need no wait of their
    // own.
    for (const char* pszFolder : {"CONFIG", "EXPORT", "LISTFILE", "LOG", "RIPFILE", "SETFILE", "TestPrint"})
        EXPECT_TRUE(std::filesystem::is_directory(tree + "/" + pszFolder)) << pszFolder;
    for (const std::string& path : leftovers)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::exists(tree + "/SETFILE/notes.tmp"));
    EXPECT_FALSE(std::filesystem::exists(lock));
    console.Kill();
}

// A quit signal while a print runs: the print ends as its cancel ends it, so the controller is
// told to stop and the log, the job history and the job list keep the job's end; then the
// console ends as on Exit.
struct QuitDuringPrint {
    const char* pszName;
    const char* pszPrint;   // the console driver's --print
    const char* pszJobFile; // written into the job folder (empty: none); none for a pattern
    // Jobs from the job list leave a history record, a status in JobSet.bin and the log line
    // "Printing - Abort."; for the other prints the test expects no history and no such line.
    bool bJobList;
    bool bStopUnanswered = false; // the controller does not answer the abort
};

void PrintTo(const QuitDuringPrint& c, std::ostream* os)
{
    *os << c.pszName;
}

const QuitDuringPrint kQuitDuringPrints[] = {
    {"job_list", "job-list", "j1.rtl", true},
    {"print_tab", "print-tab", "p.rtl", false},
    // Its pattern dialog follows the print tab's job, which the console cancels.
    {"test_print", "test-print", "", false},
    {"pattern", "pattern", nullptr, false},
    // The console ends all the same: the job's end is kept, and that the stop went unconfirmed.
    {"job_list_stop_unanswered", "job-list", "j1.rtl", true, true},
};

// Addresses of the writes that stop a print and start a pattern; the test counts these writes to
// see what the console asked for.
constexpr WORD kPrintAbort = 0x0100;
constexpr WORD kPatternStart = 0x5300;
constexpr int kJobAborted = 6;
// 4 + 3116 = 3120, so the status is read from bytes 3120 to 3123 of JobSet.bin.
constexpr std::size_t kJobSetStatusAt = 4 + 3116; // the count, then row 0's status

// Takes WithParamInterface and not TestWithParam, because ConsoleRunTest already derives from
// ::testing::Test and a second such base would be ambiguous.
class ConsoleQuitTest : public ConsoleRunTest, public ::testing::WithParamInterface<QuitDuringPrint> {
protected:
    std::string Tree() const { return sandbox.driveD() + "/PX-7362"; }
    // Writes a job 240 wide and 2558 × 4 = 10232 high into RIPFILE. The fatal check leaves only
    // this helper, not the test; a job that could not be written then shows up as a print that
    // does not begin.
    void WriteJob(const char* pszName)
    {
        std::filesystem::create_directories(Tree() + "/RIPFILE");
        rtlgen::RtlHeaderValues h;
        h.nWidth = 240;
        h.nHeight = 2558 * 4;
        h.nPrintDir = 1;
        ASSERT_TRUE(rtlgen::SaveBytes(Tree() + "/RIPFILE/" + pszName,
                                      rtlgen::WriteRtlJob(h, rtlgen::SamplePattern("bars", h.nWidth, h.nHeight))));
    }
    // Requests left unanswered are recorded too, so a stop that the controller ignores still
    // counts.
    int Writes(WORD wAddress)
    {
        int n = 0;
        for (const SimRequest& r : Requests())
            n += r.command == sim::kCmdWrite && r.address == wAddress;
        return n;
    }
    // The print is on the controller: print data arrived, or the pattern was started.
    bool Printing(bool bPattern)
    {
        // A pattern is recognised by its start command, the other prints by the first bytes that
        // reach the simulator's print decoder.
        if (bPattern)
            return Writes(kPatternStart) > 0;
        return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().bytes > 0; });
    }
};

TEST_P(ConsoleQuitTest, EndsThePrintAsACancelAndLeavesItsTraceBeforeTheConsoleEnds)
{
    const QuitDuringPrint& c = GetParam();
    // Null and empty differ here: null marks the pattern, while the empty name belongs to the test
    // print, which needs no file from the test but does send print data.
    const bool bPattern = c.pszJobFile == nullptr;
    if (!bPattern && *c.pszJobFile != '\0')
        WriteJob(c.pszJobFile);
    // Slow enough that the print still runs when the signal comes.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 500; });
    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(runtime, {"--print", c.pszPrint}));
    ASSERT_FALSE(console.WaitForLine("[print] started", 60s).empty()) << "the link never came up";
    // Lengthened only after the link is up, so the start-up still runs with the fixture's 20 ms.
    if (bPattern) // the pattern prints for as long as the controller's action takes
        sim.WithMachine([](CSimMachine& m) { m.Timings().actionDelayMs = 60000; });
    // Up to 300 rounds of about 100 ms, roughly 30 seconds. Waiting for a prefix that the driver
    // does not report serves as a pause that keeps reading its output.
    for (int i = 0; i < 300 && !Printing(bPattern) && console.Running(); ++i)
        console.WaitForLine("[none]", 100ms);
    ASSERT_TRUE(Printing(bPattern)) << "the print never began";
    // The short delay returns before the signal, so that the stop does not wait behind a 60-second
    // action. The fault names both address and command: writes to the abort address alone go
    // unanswered.
    sim.WithMachine([&](CSimMachine& m) {
        m.Timings().actionDelayMs = 20;
        if (c.bStopUnanswered)
            m.Faults().Add({SimReplyFault::NoReply, kPrintAbort, sim::kCmdWrite, -1});
    });
    // With no stop sent so far, those counted after the exit are the work of the signal.
    ASSERT_EQ(Writes(kPrintAbort), 0);

    console.Signal(SIGTERM);
    ASSERT_EQ(console.WaitForExit(30s), 0);
    EXPECT_TRUE(console.HasLine("[exit] 0"));
    // A stop without an answer may be sent again, so at least one is asked for; an answered stop
    // must be sent exactly once.
    if (c.bStopUnanswered)
        EXPECT_GE(Writes(kPrintAbort), 1) << "the controller was not told to stop";
    else
        EXPECT_EQ(Writes(kPrintAbort), 1) << "the controller was not told to stop";

    const std::string log = LogText();
    const std::size_t nCancelled = LogLine(log, "Printing was cancelled.");
    const std::size_t nEnd = LogLine(log, "Software end.");
    ASSERT_NE(nCancelled, std::string::npos) << log;
    EXPECT_LT(nCancelled, nEnd);
    // Compares two truth values, so the line must be there when the stop went unanswered and must
    // be absent when it was confirmed.
    EXPECT_EQ(LogLine(log, "Printing - Abort : the controller did not confirm the stop.") != std::string::npos,
              c.bStopUnanswered)
        << log;
    EXPECT_EQ(LogLine(log, "Printing - Abort.") != std::string::npos, c.bJobList) << log;

    const std::string history = ReadFile(Tree() + "/LISTFILE/JobHistory.lst");
    const std::string jobSet = ReadFile(Tree() + "/SETFILE/JobSet.bin");
    if (c.bJobList) {
        // Exactly one record: the cancelled job must not be entered twice, once by the cancel and
        // again by the close.
        ASSERT_EQ(history.size(), helmo_test::kHistoryRecordBytes);
        const helmo_test::HistoryFields record = helmo_test::ReadHistoryFields(history, 0);
        EXPECT_EQ(record.name, u"j1.rtl");
        EXPECT_LT(record.progress, 100);
        // Checked before the status is read, because that field lies 3120 bytes into the file.
        ASSERT_GE(jobSet.size(), kJobSetStatusAt + 4);
        EXPECT_EQ(helmo_test::GetLE(jobSet, 0, 4), 1u);
        EXPECT_EQ(static_cast<int>(helmo_test::GetLE(jobSet, kJobSetStatusAt, 4)), kJobAborted);
    } else {
        // Holds for a missing history file as well, since ReadFile returns an empty string for it.
        EXPECT_TRUE(history.empty()) << "only jobs of the job list have history records";
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, ConsoleQuitTest, ::testing::ValuesIn(kQuitDuringPrints),
                         [](const ::testing::TestParamInfo<QuitDuringPrint>& info) { return info.param.pszName; });

} // namespace
