// The console as a process behind a controller that accepts and drops every connection: each
// connection that arrives while the start-up download runs waits for it, so neither the stack
// nor the memory grows, and a quit signal still ends the console; a quit signal also ends it
// while the download waits for a controller that does not answer.

#include "console_process.h"
#include "reply_faults.h"
#include "sim_controller.h"
#include "support/fault_proxy.h"
#include "support/temp_dir.h"

#include "platform/installation.h"
#include "platform/test_seam.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace std::chrono_literals;

namespace {

// VmRSS, VmStk and the other kB fields of /proc/<pid>/status.
std::map<std::string, long> ProcessStatus(long long nPid)
{
    std::map<std::string, long> fields;
    std::ifstream in("/proc/" + std::to_string(nPid) + "/status");
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && line.ends_with(" kB"))
            fields[line.substr(0, colon)] = std::stol(line.substr(colon + 1));
    }
    return fields;
}

// Reads the console's reports while time passes.
void RunFor(apptest::ConsoleProcess& console, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end && console.Running())
        console.WaitForLine("[none]", 500ms);
}

TEST(ConsoleFaultTest, AControllerThatDropsEveryConnectionFor60SecondsLeavesStackAndMemoryFlat)
{
    platform::test::App();
    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    SimConfig config;
    config.timings.actionDelayMs = 20;
    std::string error;
    ASSERT_TRUE(sim.StartOnFreePortOffset(config, 25, &error)) << error;
    helmo_test::CFaultProxy proxy;
    ASSERT_TRUE(proxy.Start(sim.Config().portOffset, &error)) << error;
    proxy.SetFault(helmo_test::ProxyFault::DropEvery);
    CInstallationSettings::Instance().SetString("ControllerAddress", "127.0.0.1");
    CInstallationSettings::Instance().SetString("PortOffset", CString(std::to_string(proxy.PortOffset())));

    apptest::ConsoleProcess console;
    // Every question to exit is declined: the console keeps trying.
    ASSERT_TRUE(console.Start(apptest::MakeRuntimeFolder(sandbox.dir().path()), {"--decline-exit"}));
    RunFor(console, 15s);
    ASSERT_TRUE(console.Running());
    const std::map<std::string, long> early = ProcessStatus(console.Pid());
    const int nEarlyConnections = proxy.CommandConnections();
    RunFor(console, 45s);
    ASSERT_TRUE(console.Running());
    const std::map<std::string, long> late = ProcessStatus(console.Pid());
    std::printf("[ measured ] connections %d then %d; VmStk %ld then %ld kB; VmRSS %ld then %ld kB\n",
                nEarlyConnections, proxy.CommandConnections(), early.at("VmStk"), late.at("VmStk"), early.at("VmRSS"),
                late.at("VmRSS"));
    // Once a bring-up has failed and the exit was declined, the console waits idle, as for a
    // lost link; it reconnects with the next transaction.
    EXPECT_GT(nEarlyConnections, 1) << "the console never met the dropped connections";
    EXPECT_LE(late.at("VmStk") - early.at("VmStk"), 64) << "the stack grew";
    EXPECT_LE(late.at("VmRSS") - early.at("VmRSS"), 32 * 1024) << "the memory grew";

    QElapsedTimer clock;
    clock.start();
    console.Signal(SIGTERM);
    EXPECT_NE(console.WaitForExit(5s), -1) << "SIGTERM did not end the console";
    std::printf("[ measured ] SIGTERM to exit: %lld ms\n", static_cast<long long>(clock.elapsed()));
    proxy.Stop();
    sim.Stop();
}

TEST(ConsoleFaultTest, AQuitSignalDuringTheStartUpDownloadEndsTheConsole)
{
    platform::test::App();
    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    std::string error;
    ASSERT_TRUE(sim.StartOnFreePortOffset(SimConfig(), 25, &error)) << error;
    // The controller takes the connection and never answers: the download waits in its dialog.
    sim.WithMachine([](CSimMachine& m) { m.Faults().Add({SimReplyFault::NoReply, std::nullopt, std::nullopt, -1}); });
    CInstallationSettings::Instance().SetString("ControllerAddress", "127.0.0.1");
    CInstallationSettings::Instance().SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));

    apptest::ConsoleProcess console;
    ASSERT_TRUE(console.Start(apptest::MakeRuntimeFolder(sandbox.dir().path()), {"--decline-exit"}));
    ASSERT_FALSE(console.WaitForLine("[dialog] 222", 30s).empty()) << "the download never started";
    console.Signal(SIGTERM);
    EXPECT_NE(console.WaitForExit(5s), -1) << "SIGTERM did not end the console";
    sim.Stop();
}

} // namespace
