// "Helmo --set-access-code NAME": the code read on standard input is stored as a hash.

#include "app/access_code_keys.h"
#include "app/set_access_code.h"
#include "platform/access_code.h"
#include "platform/installation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// Calls the command in this process with the input as its standard input and returns the exit
// code. The argument pointers lead into args' own strings, which live until the call is over.
int RunCommand(std::vector<std::string> args, const std::string& input, std::string* pOutput = nullptr)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args)
        argv.push_back(a.data());
    std::string in = input;
    // fmemopen reads straight from the buffer it is given, so the copy has to outlive the stream;
    // the copy is needed because the function wants writable memory.
    FILE* pIn = fmemopen(in.data(), in.size(), "r");
    char* pszOut = nullptr;
    std::size_t nOut = 0;
    FILE* pOut = open_memstream(&pszOut, &nOut);
    const int nExit = RunSetAccessCode(static_cast<int>(argv.size()), argv.data(), pIn, pOut);
    std::fclose(pIn);
    // open_memstream sets the pointer and the size for good only on a flush or close, so the
    // stream is closed before the output is read. The buffer then belongs to the caller and is
    // freed below.
    std::fclose(pOut);
    if (pOutput)
        *pOutput = std::string(pszOut, nOut);
    std::free(pszOut);
    return nExit;
}

TEST(SetAccessCode, StoresASaltedHashOfACodeOfTheRightLength)
{
    helmo_test::SandboxEnvironment sandbox;
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeLevel1"}, "482913\n"), 0);
    const CString stored = CInstallationSettings::Instance().GetString("AccessCodeLevel1");
    EXPECT_EQ(stored.Find("482913"), -1) << "the code is never kept in clear";
    EXPECT_TRUE(platform::CheckAccessCode("AccessCodeLevel1", "482913"));
    // One digit off at the end has to fail, which shows that the last digit counts too.
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeLevel1", "482914"));
    // Levels without a code of their own cannot be entered.
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeLevel2", ""));
}

TEST(SetAccessCode, RefusesWrongCodesAndNames)
{
    helmo_test::SandboxEnvironment sandbox;
    std::string output;
    // Exit code 1 means a code refused for its form, 2 a name the command does not know. Here five
    // digits meet a level that takes four.
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeLevel2"}, "12345\n", &output), 1);
    EXPECT_NE(output.find("must have 4 digits"), std::string::npos) << output;
    // Digits followed by letters have to be refused as a whole, with nothing stored, and not be
    // cut to the leading 1234.
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeLevel3"}, "1234abcd\n"), 1);
    EXPECT_FALSE(CInstallationSettings::Instance().IsSet("AccessCodeLevel3"));
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "NoSuchCode"}, "1234\n", &output), 2);
    // Goes through the table itself, so a setting added there is also expected in the usage text.
    for (const AccessCodeSetting& s : kAccessCodeSettings)
        EXPECT_NE(output.find(s.pszKey), std::string::npos) << "the usage names " << s.pszKey;
}

TEST(SetAccessCode, TheCalibrationCodeTakesOneToEightDigits)
{
    helmo_test::SandboxEnvironment sandbox;
    std::string output;
    // Nine digits are one past the upper end; the single 7 further down is the lower end and is
    // taken.
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeCalibration"}, "123456789\n", &output), 1);
    EXPECT_NE(output.find("must have 1 to 8 digits"), std::string::npos) << output;
    EXPECT_FALSE(CInstallationSettings::Instance().IsSet("AccessCodeCalibration"));
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeCalibration"}, "7\n"), 0);
    EXPECT_TRUE(platform::CheckAccessCode("AccessCodeCalibration", "7"));
    EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "NoSuchCode"}, "1\n", &output), 2);
    EXPECT_NE(output.find("AccessCodeCalibration"), std::string::npos) << "the usage names it";
}

TEST(SetAccessCode, TheInstallationFileIsReadableByItsOwnerOnly)
{
    // A mode of 0600 has to survive the write and 0644 has to be narrowed to it. Each round makes
    // its own sandbox, so the second does not start from the first one's file.
    for (const mode_t before : {0600u, 0644u}) {
        SCOPED_TRACE(before);
        helmo_test::SandboxEnvironment sandbox;
        const std::string path = CInstallationSettings::Instance().FilePath();
        ASSERT_EQ(::chmod(path.c_str(), before), 0);
        EXPECT_EQ(RunCommand({"Helmo", "--set-access-code", "AccessCodeLevel2"}, "4729\n"), 0);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type bits but keeps the set-id and sticky bits, so those have to
        // be clear as well.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_TRUE(platform::CheckAccessCode("AccessCodeLevel2", "4729"));
    }
}

} // namespace
