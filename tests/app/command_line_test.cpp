// The program's command-line uses, which open no console: they do their work and leave no
// run-time log in the folder they run from.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CommandLineUse {
    // Also the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* pszName;
    std::vector<const char*> args;
    const char* pszInput; // standard input
    // In the table, 0 is work done, 1 a refused code and 2 an unknown name.
    int nExitCode;
    const char* pszSaid; // part of what it writes on standard output
};

const CommandLineUse kUses[] = {
    {"help", {"--help"}, "", 0, "usage: Helmo"},
    {"access_code_stored", {"--set-access-code", "AccessCodeLevel2"}, "2468\n", 0, "AccessCodeLevel2 stored in"},
    {"access_code_refused", {"--set-access-code", "AccessCodeLevel2"}, "12\n", 1, "must have 4 digits"},
    {"access_code_unknown_name", {"--set-access-code", "NoSuchCode"}, "", 2, "NAME is one of"},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case is shown as raw
// bytes.
void PrintTo(const CommandLineUse& use, std::ostream* os)
{
    *os << use.pszName;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineUse> {
protected:
    // Built anew for each case, so a log left by one case cannot fail the next.
    helmo_test::SandboxEnvironment sandbox;
};

TEST_P(CommandLineTest, DoesItsWorkAndLeavesNoRunTimeLog)
{
    const CommandLineUse& use = GetParam();
    QProcess program;
    // The run-time log would appear in the working directory, where the last check looks for it.
    program.setWorkingDirectory(QString::fromStdString(sandbox.dir().path()));
    QStringList args;
    for (const char* pszArg : use.args)
        args << pszArg;
    program.start(HELMO_PROGRAM, args);
    ASSERT_TRUE(program.waitForStarted(10000));
    program.write(use.pszInput);
    // Ends the program's input; a read past the text given would otherwise wait until the
    // time-out.
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(30000));
    const std::string said = program.readAllStandardOutput().toStdString();
    // The exit code below means something only after a normal exit.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), use.nExitCode) << said;
    EXPECT_NE(said.find(use.pszSaid), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(sandbox.dir().file("log"))) << "a run-time log was written";
}

INSTANTIATE_TEST_SUITE_P(Uses, CommandLineTest, ::testing::ValuesIn(kUses),
                         [](const ::testing::TestParamInfo<CommandLineUse>& info) { return info.param.pszName; });

} // namespace
