// helmo-sim as the program that the build makes.

#include "sim_options.h"
#include "sim_test_support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>
#include <random>

using simtest::RunUntil;

namespace {

// The local address of the listening TCP socket on the port, as /proc/net/tcp tells it.
QString ListeningAddress(int port)
{
    QFile f("/proc/net/tcp");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The table gives ports as four hex digits in capitals: 5508 becomes ":1584".
    const QString wanted = QString(":%1").arg(port, 4, 16, QChar('0')).toUpper();
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        // After the spaces are simplified, field 1 is the local address with its port and field 3
        // the state, where 0A means listening. The check on the state skips connections that
        // merely use the same port.
        if (fields.size() > 3 && fields[1].endsWith(wanted) && fields[3] == "0A")
            return fields[1].left(8);
    }
    return {};
}

// Starts the program with the options at a port offset that is free; the offset.
int StartOnFreeOffset(QProcess& p, const QStringList& options = {})
{
    std::mt19937 random(std::random_device{}());
    // The highest port in use is 8001, so the largest offset gives 65001, still below 65536.
    std::uniform_int_distribution<int> offsets(10000, 57000);
    int offset = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        offset = offsets(random);
        p.start(HELMO_SIM_PROGRAM, QStringList{"--port-offset", QString::number(offset)} + options);
        // A program that cannot be started at all will not do better at another offset. The offset
        // is returned even so, and callers have to check that the process is running.
        if (!p.waitForStarted(10000))
            break;
        // Two things can happen: the first line of output says that the ports are open, or the
        // process has ended. Waiting for either also means that callers can read the banner
        // straight away.
        RunUntil([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 10000);
        if (p.state() == QProcess::Running)
            break; // else a port was taken: another offset
    }
    return offset;
}

} // namespace

TEST(HelmoSimProgram, HelpListsItsOptions)
{
    simtest::EnsureQtApp();
    QProcess p;
    p.start(HELMO_SIM_PROGRAM, {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* option :
         {"--address", "--port-offset", "--command-port", "--notice-port", "--firmware-port", "--print-data-port",
          "--action-delay", "--reply-delay", "--next-delay", "--image-dir", "--fault"})
        EXPECT_TRUE(help.contains(option)) << option;

    // The finished process object is used again. A delay that is not a number must end the program
    // with an error code.
    p.start(HELMO_SIM_PROGRAM, {"--action-delay", "soon"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_NE(p.exitCode(), 0);
}

TEST(HelmoSimProgram, RefusesAnAddressOffTheMachine)
{
    simtest::EnsureQtApp();
    helmo_test::SandboxEnvironment sandbox;
    for (const char* address : {"0.0.0.0", "192.0.2.1", "::"}) {
        QProcess p;
        p.start(HELMO_SIM_PROGRAM, {"--address", address, "--port-offset", "1"});
        // Refusal means that the program ends by itself; one that accepted the address would keep
        // running and let this wait time out.
        ASSERT_TRUE(p.waitForFinished(10000)) << address;
        EXPECT_NE(p.exitCode(), 0) << address;
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("not a loopback address")) << address;
    }
}

TEST(HelmoSimProgram, StartsAndListensOnLoopbackOnly)
{
    simtest::EnsureQtApp();
    helmo_test::SandboxEnvironment sandbox; // the installation defaults: 127.0.0.1
    QProcess p;
    const int offset = StartOnFreeOffset(p);
    ASSERT_EQ(p.state(), QProcess::Running);
    const QString banner = QString::fromUtf8(p.readLine());
    EXPECT_TRUE(banner.contains("listening on 127.0.0.1")) << banner.toStdString();

    for (int port : {5508, 8000, 6000, 8001})
        EXPECT_EQ(ListeningAddress(port + offset), "0100007F") << port;

    simtest::CRecordingSocket client;
    ASSERT_TRUE(client.ConnectTo(5508 + offset));
    const QByteArray reply = simtest::Transact(client, simtest::ConsoleFrame(0x9A, 0x66C1, 38));
    EXPECT_EQ(reply.size(), 67);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    // terminate sends SIGTERM, whose default action would count as a crash exit. A normal exit
    // with code 0 shows that the program handles the signal and shuts down itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(HelmoSimProgram, FaultOptionsBecomeTheRulesOfTheScript)
{
    simtest::EnsureQtApp();
    helmo_test::SandboxEnvironment sandbox;
    struct Case {
        QStringList arguments;
        std::optional<SimFaultRule> rule; // empty: refused
    };
    // The option reads fault:command:count, with the last two optional. No command, or "any",
    // leaves the command empty; no count becomes -1. "split-bytes:read:3" thus gives command 0x12
    // and count 3. A count of 0, a fourth part and an unknown word are refused, and so is
    // late-reply given alone.
    const Case cases[] = {
        {{"--fault", "bad-checksum:status"}, SimFaultRule{SimReplyFault::BadChecksum, std::nullopt, 0x9A, -1}},
        {{"--fault", "no-reply"}, SimFaultRule{SimReplyFault::NoReply, std::nullopt, std::nullopt, -1}},
        {{"--fault", "split-bytes:read:3"}, SimFaultRule{SimReplyFault::SplitBytes, std::nullopt, 0x12, 3}},
        {{"--fault", "wrong-address:write"}, SimFaultRule{SimReplyFault::WrongAddress, std::nullopt, 0x34, -1}},
        {{"--fault", "close-connection:any:1"},
         SimFaultRule{SimReplyFault::CloseConnection, std::nullopt, std::nullopt, 1}},
        {{"--fault", "late-reply"}, std::nullopt},
        {{"--fault", "bad-checksum:sideways"}, std::nullopt},
        {{"--fault", "bad-checksum:status:0"}, std::nullopt},
        {{"--fault", "bad-checksum:status:many"}, std::nullopt},
        {{"--fault", "bad-checksum:status:1:2"}, std::nullopt},
        {{"--fault", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The list starts with the program's name, as a real argument list does.
        const SimOptions options = ParseSimOptions(QStringList{"helmo-sim"} + c.arguments);
        if (!c.rule) {
            EXPECT_NE(options.error.find("not a valid fault for --fault"), std::string::npos) << options.error;
            continue;
        }
        ASSERT_EQ(options.error, "");
        // One option must add exactly one rule; its fields are then compared one by one, so that a
        // failure names the field.
        ASSERT_EQ(options.config.faults.size(), 1u);
        const SimFaultRule& r = options.config.faults[0];
        EXPECT_EQ(r.fault, c.rule->fault);
        EXPECT_EQ(r.address, c.rule->address);
        EXPECT_EQ(r.command, c.rule->command);
        EXPECT_EQ(r.count, c.rule->count);
    }
    // Given twice, both rules stand in their order.
    const SimOptions two = ParseSimOptions({"helmo-sim", "--fault", "no-reply:read:1", "--fault", "bad-checksum"});
    ASSERT_EQ(two.config.faults.size(), 2u);
    EXPECT_EQ(two.config.faults[0].fault, SimReplyFault::NoReply);
    EXPECT_EQ(two.config.faults[1].fault, SimReplyFault::BadChecksum);
}

TEST(HelmoSimProgram, ABadChecksumFaultSpoilsOnlyTheRepliesItNames)
{
    simtest::EnsureQtApp();
    helmo_test::SandboxEnvironment sandbox;
    QProcess p;
    // Without a count the rule has no limit, which the three status requests below rely on.
    const int offset = StartOnFreeOffset(p, {"--fault", "bad-checksum:status"});
    ASSERT_EQ(p.state(), QProcess::Running);
    simtest::CRecordingSocket client;
    ASSERT_TRUE(client.ConnectTo(5508 + offset));
    // Several requests tell a standing rule from one that is used up: after a single hit the
    // second reply would be good again.
    for (int i = 0; i < 3; ++i) {
        const QByteArray status = simtest::Transact(client, simtest::ConsoleFrame(0x9A, 0x66C1, 38));
        ASSERT_TRUE(simtest::FrameComplete(status));
        EXPECT_FALSE(simtest::ChecksumHolds(status)) << "status reply " << i;
    }
    // A read on the same connection is not named by the rule, so its checksum must hold. This also
    // shows that the spoiled replies did not upset the link.
    const QByteArray read = simtest::Transact(client, simtest::ConsoleFrame(0x12, 0x7014, 4));
    ASSERT_TRUE(simtest::FrameComplete(read));
    EXPECT_TRUE(simtest::ChecksumHolds(read));

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
}
