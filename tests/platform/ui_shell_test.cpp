// Starting the on-screen keyboard and raising the process priority.

#include "support/temp_dir.h"
#include "support/ui_fixture.h"

#include "platform/installation.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/process_priority.h"
#include "platform/shell.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace helmo_test;

namespace {

// Any message box raised while a test runs is answered with IDOK and its text kept in boxes, so
// nothing blocks and a test can prove that no box appeared.
class ShellTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so the previous one must be back before the
        // fixture is destroyed.
        platform::SetMessageBoxHandler(previous);
        UiTest::TearDown();
    }
    platform::MessageBoxHandler previous;
    std::vector<CString> boxes;
};

// ShellExecute reports success as a value above 32; values up to 32 are error codes cast to a
// handle.
bool Started(HINSTANCE h)
{
    return reinterpret_cast<std::intptr_t>(h) > 32;
}

TEST_F(ShellTest, TheOnScreenKeyboardIsTheConfiguredProgramStartedWithoutWaiting)
{
    SandboxEnvironment sandbox;
    const std::string script = sandbox.dir().file("keyboard.sh");
    const std::string started = sandbox.dir().file("started");
    const std::string finished = sandbox.dir().file("finished");
    // The script leaves one mark at once and the other two seconds later, so a call that waited
    // for it would return with both present. The temporary stream closes at the end of this
    // statement, which completes the file before it is run.
    std::ofstream(script) << "#!/bin/sh\ntouch '" << started << "'\nsleep 2\ntouch '" << finished << "'\n";
    chmod(script.c_str(), 0755);
    ASSERT_TRUE(CInstallationSettings::Instance().SetString("OnScreenKeyboard", CString(script)));

    EXPECT_TRUE(Started(ShellExecute(nullptr, "open", "osk.exe", nullptr, nullptr, SW_SHOW)));
    EXPECT_FALSE(std::filesystem::exists(finished)); // not waited for
    // The program runs beside the test, so its first mark may come after the call returns and has
    // to be polled for.
    EXPECT_TRUE(platform::WaitUntil([&] { return std::filesystem::exists(started); }, 10000));

    // A keyboard that cannot start fails quietly.
    ASSERT_TRUE(CInstallationSettings::Instance().SetString("OnScreenKeyboard", CString(sandbox.dir().file("none"))));
    EXPECT_FALSE(Started(ShellExecute(nullptr, "open", "osk.exe", nullptr, nullptr, SW_SHOW)));
    // A bare name, which the search path would resolve, is no value of the setting.
    EXPECT_FALSE(CInstallationSettings::Instance().SetString("OnScreenKeyboard", "true"));
    // The setting named a missing file before the refused value, so a start that succeeded here
    // would mean "true" had been taken.
    EXPECT_FALSE(Started(ShellExecute(nullptr, "open", "osk.exe", nullptr, nullptr, SW_SHOW)));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ShellTest, ThePriorityIsRaisedForEveryThreadOrTheFailureIsReported)
{
    std::atomic<bool> stop{false};
    std::atomic<int> workerTid{0};
    std::thread worker([&] {
        workerTid = static_cast<int>(gettid());
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The thread id doubles as the ready signal: until it is nonzero there is no worker to query.
    while (!workerTid)
        std::this_thread::yield();
    const int before = getpriority(PRIO_PROCESS, 0);
    // Raising the priority needs a privilege the test process may lack, so either outcome passes,
    // but a failure must leave the old value in place.
    if (SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS)) {
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), -10);
        // Linux keeps the nice value per thread, and id 0 means the calling thread, so the worker
        // has to be asked for by its own id.
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(workerTid.load())), -10);
    } else {
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), before);
    }
    // The worker loops until this is set, so join would hang without it. The checks above are
    // EXPECT because an early return would destroy a joinable thread and end the process.
    stop = true;
    worker.join();

    EXPECT_FALSE(SetPriorityClass(reinterpret_cast<HANDLE>(1), NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetPriorityClass(GetCurrentProcess(), 0x1234));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
