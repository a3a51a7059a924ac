/*
 * Checks the installation settings, from reading and validating the file to writing it back, and
 * the access codes stored among them as salted hashes. The settings are one shared instance, so a
 * test first creates a SandboxEnvironment, which gives it a file of its own, then changes that
 * file and calls Reload before looking at the values. A refused value shows up twice: the default
 * is returned, and Problems() names the key, the value and the default. The access code tests
 * cover the round trip through the settings, the iteration count kept inside a hash, and malformed
 * hashes.
 */
#include "platform/access_code.h"
#include "platform/access_code_hash.h"
#include "platform/installation.h"

#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

using helmo_test::SandboxEnvironment;

// Appends lines to the sandbox's installation file and reads it again.
void Install(const std::string& lines)
{
    auto& s = CInstallationSettings::Instance();
    // The temporary stream is closed at the end of this statement, so the lines are in the file
    // before Reload reads it. Appending lets a test add a second line for a key, and the later
    // line counts.
    std::ofstream(s.FilePath(), std::ios::app) << lines;
    s.Reload();
}

TEST(Installation, DefaultsAndFileValues)
{
    SandboxEnvironment env;
    auto& s = CInstallationSettings::Instance();
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "127.0.0.1");
    EXPECT_EQ(s.GetInt("PortOffset"), 0);
    // IsSet tells a value from the file apart from a default, which GetString alone cannot do.
    EXPECT_FALSE(s.IsSet("ControllerAddress"));
    // Blanks around the equals sign and comment lines are accepted, and neither is reported as a
    // problem.
    Install("ControllerAddress = 10.0.0.7\nPortOffset=100\n# comment\n");
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "10.0.0.7");
    EXPECT_EQ(s.GetInt("PortOffset"), 100);
    EXPECT_EQ(s.GetString("DriveD").str(), env.driveD());
    EXPECT_TRUE(s.Problems().empty());
    for (const auto& k : CInstallationSettings::Keys())
        EXPECT_NE(std::string(k.pszMeaning), "");
}

TEST(Installation, AValueItsKeyDoesNotAllowIsReportedAndTheDefaultUsed)
{
    // pszUsed is the default expected in place of the refused value; an empty one means that the
    // key has an empty default.
    struct Case {
        const char* pszKey;
        const char* pszValue;
        const char* pszUsed;
    } const cases[] = {
        {"PortOffset", "99999999999999999999", "0"},
        {"PortOffset", "-5508", "0"}, // the command port would be 0
        {"PortOffset", "57535", "0"}, // the print-data port would pass 65535
        {"PortOffset", "12abc", "0"},
        {"PortOffset", "", "0"},
        {"ControllerAddress", "999.1.1.1", "127.0.0.1"},
        {"ControllerAddress", "10.0.0", "127.0.0.1"},
        {"ControllerAddress", "10.0.0.1.5", "127.0.0.1"},
        {"ControllerAddress", "010.0.0.1", "127.0.0.1"},
        {"ControllerAddress", "controller.local", "127.0.0.1"},
        {"PrintDataPort", "0", "8001"},
        {"PrintDataPort", "65536", "8001"},
        {"DriveD", "PX-7362/data", ""},
        {"OnScreenKeyboard", "onboard", "/usr/bin/onboard"},
        {"PrintDataBackend", "usb", "simulated"},
        {"SimulatedUsbPlugged", "yes", "0"},
        {"AccessCodeLevel2", "4729", ""}, // a code in clear is no hash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszKey) + "=" + c.pszValue);
        // A new sandbox for each case, so that the single problem expected below belongs to this
        // value.
        SandboxEnvironment env;
        Install(std::string(c.pszKey) + "=" + c.pszValue + "\n");
        auto& s = CInstallationSettings::Instance();
        EXPECT_EQ(s.GetString(c.pszKey).str(), c.pszUsed);
        const std::vector<std::string> problems = s.Problems();
        ASSERT_EQ(problems.size(), 1u);
        // The message puts a default in quotes but writes an empty one as (empty).
        const std::string strDefault = *c.pszUsed ? std::string("\"") + c.pszUsed + "\"" : "(empty)";
        EXPECT_NE(problems[0].find(std::string(c.pszKey) + " = \"" + c.pszValue + "\""), std::string::npos)
            << problems[0];
        EXPECT_NE(problems[0].find("the default " + strDefault + " is used"), std::string::npos) << problems[0];
    }
}

TEST(Installation, ValuesAtTheEdgesOfTheirRangesAreTaken)
{
    // The offset limits follow from the ports: 5508 - 5507 = 1 for the command port and 8001 +
    // 57534 = 65535 for print data. One step further on either side is refused in the test above.
    struct Case {
        const char* pszKey;
        const char* pszValue;
    } const cases[] = {
        {"PortOffset", "-5507"},
        {"PortOffset", "57534"},
        {"PortOffset", "+100"},
        {"ControllerAddress", "255.255.255.255"},
        {"ControllerAddress", "0.0.0.0"},
        {"PrintDataPort", "1"},
        {"PrintDataPort", "65535"},
        {"DriveD", "~/PX"},
        {"DriveD", "/srv/helmo"},
        {"PrintDataBackend", "libusb"},
        {"SimulatedUsbPlugged", "1"},
        {"AccessCodeLevel1", "pbkdf2-sha256$20000$8f3a2b1c0d9e7f6a5b4c3d2e1f0a9b8c$"
                             "60e8ab3304be241db29a84d7c99f3a4b399e95fab843f425f250afbd184d3546"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszKey) + "=" + c.pszValue);
        SandboxEnvironment env;
        Install(std::string(c.pszKey) + "=" + c.pszValue + "\n");
        // The text comes back as it was written: "+100" keeps its sign and "~/PX" is not expanded.
        EXPECT_EQ(CInstallationSettings::Instance().GetString(c.pszKey).str(), c.pszValue);
        EXPECT_TRUE(CInstallationSettings::Instance().Problems().empty());
    }
}

TEST(Installation, TheOffsetIsCheckedAgainstThePrintDataPortInUse)
{
    SandboxEnvironment env;
    // 65000 + 1000 = 66000 passes 65535, so the offset is refused although it would fit the
    // default port: 8001 + 1000 = 9001.
    Install("PrintDataPort=65000\nPortOffset=1000\n");
    auto& s = CInstallationSettings::Instance();
    EXPECT_EQ(s.GetInt("PrintDataPort"), 65000);
    EXPECT_EQ(s.GetInt("PortOffset"), 0);
    Install("PrintDataPort=70000\n"); // refused: the offset is checked against 8001
    EXPECT_EQ(s.GetInt("PortOffset"), 1000);
}

TEST(Installation, SetWritesTheFileForItsOwnerOnlyAndRefusesWhatTheKeyDoesNotAllow)
{
    SandboxEnvironment env;
    auto& s = CInstallationSettings::Instance();
    ::chmod(s.FilePath().c_str(), 0644);
    ASSERT_TRUE(s.SetString("OnScreenKeyboard", "/usr/bin/florence"));
    // The line break would turn the rest of the value into a line of its own that sets DriveD; the
    // check of DriveD below shows that it did not get in.
    EXPECT_FALSE(s.SetString("OnScreenKeyboard", "a\nDriveD=/"));
    EXPECT_FALSE(s.SetString("OnScreenKeyboard", "florence"));
    EXPECT_FALSE(s.SetString("PortOffset", "-9000"));
    struct stat st {};
    ASSERT_EQ(::stat(s.FilePath().c_str(), &st), 0);
    // The file started at 0644, so 0600 shows that writing narrows the rights of an existing file
    // as well.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Read from the file again, so that the checks below see what was stored and not just what is
    // in memory.
    s.Reload();
    EXPECT_EQ(s.GetString("OnScreenKeyboard").str(), "/usr/bin/florence");
    EXPECT_EQ(s.GetString("DriveD").str(), env.driveD());
    EXPECT_EQ(s.GetInt("PortOffset"), 0);
}

TEST(Installation, AFileThatCannotBeReadIsNeverRewritten)
{
    SandboxEnvironment env;
    auto& s = CInstallationSettings::Instance();
    Install("ControllerAddress=10.0.0.5\n");
    const std::string path = s.FilePath();
    std::string refusal;
    {
        helmo_test::UnreadableFile unreadable(path);
        refusal = unreadable.Refusal();
        // Reload has to run inside this block, while the file cannot be read. If the file could
        // not be made unreadable, the test fails with the reason, since it would prove nothing.
        if (refusal.empty())
            s.Reload();
    }
    if (!refusal.empty())
        FAIL() << refusal;
    ASSERT_EQ(s.Problems().size(), 1u);
    EXPECT_NE(s.Problems()[0].find("cannot be read"), std::string::npos) << s.Problems()[0];
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "127.0.0.1");
    // Readable again, it still holds what it held: a new file of one value never replaces it.
    EXPECT_FALSE(s.SetString("PortOffset", "100"));
    helmo_test::MakeReadable(path);
    // Reads the file directly, because the settings still hold the defaults from the failed
    // Reload.
    std::ifstream in(path);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("ControllerAddress=10.0.0.5"),
              std::string::npos);
    // Once a Reload has read the file, its values are back and writing is allowed again.
    s.Reload();
    EXPECT_EQ(s.GetString("ControllerAddress").str(), "10.0.0.5");
    EXPECT_TRUE(s.SetString("PortOffset", "100"));
}

TEST(AccessCode, StoredHashedAndChecked)
{
    SandboxEnvironment env;
    ASSERT_TRUE(platform::SetAccessCode("AccessCodeTest", "123456"));
    const CString stored = CInstallationSettings::Instance().GetString("AccessCodeTest");
    // The code must not appear in the stored text, which starts with the name of the scheme.
    EXPECT_EQ(stored.Find("123456"), -1);
    EXPECT_EQ(stored.Find("pbkdf2-sha256$"), 0);
    EXPECT_TRUE(platform::CheckAccessCode("AccessCodeTest", "123456"));
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeTest", "12345"));
    EXPECT_FALSE(platform::CheckAccessCode("AccessCodeTest", ""));
    // A key with no stored code matches nothing, not even an empty code.
    EXPECT_FALSE(platform::CheckAccessCode("NoSuchCode", ""));
    // Two hashes of one code differ by their salt.
    EXPECT_NE(platform::HashAccessCode("1").str(), platform::HashAccessCode("1").str());
}

TEST(AccessCode, NewHashesTakeTheRecommendedCountAndOlderCountsStillVerify)
{
    // The program's count; the test programs hash with fewer (a check at 600,000 takes seconds
    // under the sanitizers).
    platform::test::SetAccessCodeIterations(0);
    EXPECT_EQ(platform::AccessCodeIterations(), 600000);
    platform::test::SetAccessCodeIterations(1234);
    const CString fresh = platform::HashAccessCode("4729");
    // Changed after hashing: the hash must still carry 1234, and checking must take the count from
    // the hash and not from the current setting.
    platform::test::SetAccessCodeIterations(1000);
    platform::AccessCodeHash parsed;
    ASSERT_TRUE(platform::ParseAccessCodeHash(fresh.str(), parsed));
    EXPECT_EQ(parsed.nIterations, 1234);
    EXPECT_TRUE(platform::VerifyAccessCode("4729", fresh));

    // Made with 20,000 iterations (by another PBKDF2 implementation).
    const CString older = "pbkdf2-sha256$20000$8f3a2b1c0d9e7f6a5b4c3d2e1f0a9b8c$"
                          "60e8ab3304be241db29a84d7c99f3a4b399e95fab843f425f250afbd184d3546";
    EXPECT_TRUE(platform::VerifyAccessCode("4729", older));
    EXPECT_FALSE(platform::VerifyAccessCode("4728", older));
}

TEST(AccessCode, AMalformedStoredHashNeverVerifies)
{
    // Salt and hash are the pair that verifies "4729" in the test above, 16 and 32 bytes in hex.
    // Except for the empty string, the cases start from that good form and spoil one part of it:
    // the scheme, the number of fields, the count, a length or a digit.
    const std::string salt = "8f3a2b1c0d9e7f6a5b4c3d2e1f0a9b8c";
    const std::string hash = "60e8ab3304be241db29a84d7c99f3a4b399e95fab843f425f250afbd184d3546";
    const std::string cases[] = {
        "",
        "pbkdf2-sha1$20000$" + salt + "$" + hash,
        "pbkdf2-sha256$20000$" + salt,
        "pbkdf2-sha256$20000$" + salt + "$" + hash + "$",
        "pbkdf2-sha256$0$" + salt + "$" + hash,
        "pbkdf2-sha256$10000001$" + salt + "$" + hash,
        "pbkdf2-sha256$+20000$" + salt + "$" + hash,
        "pbkdf2-sha256$20000x$" + salt + "$" + hash,
        "pbkdf2-sha256$$" + salt + "$" + hash,
        "pbkdf2-sha256$20000$$" + hash,
        "pbkdf2-sha256$20000$" + salt.substr(1) + "$" + hash,
        "pbkdf2-sha256$20000$" + salt + "$" + hash.substr(2),
        "pbkdf2-sha256$20000$" + salt + "$" + hash + "00",
        "pbkdf2-sha256$20000$" + salt + "$" + hash.substr(0, 62) + "zz",
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        platform::AccessCodeHash parsed;
        EXPECT_FALSE(platform::ParseAccessCodeHash(stored, parsed));
        // "4729" is the right code for this salt and hash, so a refusal here comes from the form
        // of the text and not from a wrong code.
        EXPECT_FALSE(platform::VerifyAccessCode("4729", CString(stored)));
    }
}

} // namespace
