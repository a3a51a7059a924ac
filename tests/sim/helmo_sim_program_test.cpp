// helmo-sim as the program that the build makes.

#include "sim_test_support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>

using simtest::RunUntil;

namespace {

// The local address of the listening TCP socket on the port, as /proc/net/tcp tells it.
QString ListeningAddress(int port)
{
    QFile f("/proc/net/tcp");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString wanted = QString(":%1").arg(port, 4, 16, QChar('0')).toUpper();
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        if (fields.size() > 3 && fields[1].endsWith(wanted) && fields[3] == "0A")
            return fields[1].left(8);
    }
    return {};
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
    for (const char* option : {"--address", "--port-offset", "--command-port", "--notice-port", "--firmware-port",
                               "--print-data-port", "--action-delay", "--reply-delay", "--next-delay", "--image-dir"})
        EXPECT_TRUE(help.contains(option)) << option;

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
        ASSERT_TRUE(p.waitForFinished(10000)) << address;
        EXPECT_NE(p.exitCode(), 0) << address;
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("not a loopback address")) << address;
    }
}

TEST(HelmoSimProgram, StartsAndListensOnLoopbackOnly)
{
    simtest::EnsureQtApp();
    helmo_test::SandboxEnvironment sandbox; // the installation defaults: 127.0.0.1
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> offsets(10000, 57000);
    QProcess p;
    int offset = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        offset = offsets(random);
        p.start(HELMO_SIM_PROGRAM, {"--port-offset", QString::number(offset)});
        ASSERT_TRUE(p.waitForStarted(10000));
        RunUntil([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 10000);
        if (p.state() == QProcess::Running)
            break; // else a port was taken: another offset
    }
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
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
