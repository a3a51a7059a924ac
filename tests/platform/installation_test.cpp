#include "platform/access_code.h"
#include "platform/installation.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using helmo_test::SandboxEnvironment;

TEST(Installation, DefaultsAndFileValues)
{
    SandboxEnvironment env;
    auto& s = CInstallationSettings::Instance();
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "127.0.0.1");
    EXPECT_EQ(s.GetInt("PortOffset"), 0);
    EXPECT_FALSE(s.IsSet("ControllerAddress"));
    std::ofstream(s.FilePath(), std::ios::app) << "ControllerAddress = 10.0.0.7\nPortOffset=100\n# comment\n";
    s.Reload();
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "10.0.0.7");
    EXPECT_EQ(s.GetInt("PortOffset"), 100);
    EXPECT_EQ(s.GetString("DriveD").str(), env.driveD());
    for (const auto& k : CInstallationSettings::Keys())
        EXPECT_NE(std::string(k.pszMeaning), "");
}

TEST(Installation, SetWritesTheFileAndRefusesLineBreaks)
{
    SandboxEnvironment env;
    auto& s = CInstallationSettings::Instance();
    ASSERT_TRUE(s.SetString("OnScreenKeyboard", "/usr/bin/florence"));
    EXPECT_FALSE(s.SetString("OnScreenKeyboard", "a\nDriveD=/"));
    s.Reload();
    EXPECT_EQ(s.GetString("OnScreenKeyboard").str(), "/usr/bin/florence");
    EXPECT_EQ(s.GetString("DriveD").str(), env.driveD());
}

TEST(AccessCode, StoredHashedAndChecked)
{
    SandboxEnvironment env;
    ASSERT_TRUE(platform::SetAccessCode("AccessCodeTest", "123456"));
    const CString stored = CInstallationSettings::Instance().GetString("AccessCodeTest");
    EXPECT_EQ(stored.Find("123456"), -1);
    EXPECT_EQ(stored.Find("pbkdf2-sha256$"), 0);
    EXPECT_TRUE(platform::CheckAccessCode("AccessCodeTest", "123456"));
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeTest", "12345"));
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeTest", ""));
    EXPECT_FALSE(platform::CheckAccessCode("NoSuchCode", ""));
    // Two hashes of one code differ by their salt.
    EXPECT_NE(platform::HashAccessCode("1").str(), platform::HashAccessCode("1").str());
}

} // namespace
