// The single-instance guard: a lock file named after the application in a folder private to
// the user.

#include "app/single_instance.h"

#include "platform/runtime_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using app::ClaimSingleInstance;
using app::InstanceClaim;

// An environment variable as it was before the test, put back at its end.
class SavedVariable {
public:
    // Keeps the pointer and not a copy of the name, so the name has to outlive the object; the
    // fixture passes literals. The value is copied, because a later setenv may invalidate what
    // getenv returned.
    explicit SavedVariable(const char* pszName) : m_pszName(pszName)
    {
        if (const char* p = std::getenv(pszName)) {
            m_value = p;
            m_bWasSet = true;
        }
    }
    ~SavedVariable()
    {
        // A variable that was set but empty is put back as empty, and one that was not set is
        // removed again; m_value alone could not tell the two apart.
        if (m_bWasSet)
            setenv(m_pszName, m_value.c_str(), 1);
        else
            unsetenv(m_pszName);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_pszName;
    std::string m_value;
    bool m_bWasSet = false;
};

// Points the guard at a folder made for the test. The saved variables are built before any test
// changes the environment and restore it when the fixture ends.
class SingleInstanceTest : public ::testing::Test {
protected:
    // A runtime folder of this mode inside the test's folder.
    std::string Folder(const char* pszName, mode_t mode)
    {
        std::string folder = dir.file(pszName);
        mkdir(folder.c_str(), 0700);
        // The mode given to mkdir is reduced by the umask: 0777 under umask 022 would become 0755.
        // chmod sets exactly the mode asked for.
        chmod(folder.c_str(), mode);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        return folder;
    }

    SavedVariable runtime{"XDG_RUNTIME_DIR"};
    SavedVariable home{"HOME"};
    helmo_test::TempDir dir;
};

TEST_F(SingleInstanceTest, TheFirstClaimHoldsTheGuardAndASecondIsRefused)
{
    const std::string folder = Folder("runtime", 0700);
    EXPECT_EQ(ClaimSingleInstance("GuardTest"), InstanceClaim::First);
    // The guard refuses a second claim even from the process that holds it, so one test process
    // can check both answers. Another application name has its own lock file and is not affected.
    EXPECT_EQ(ClaimSingleInstance("GuardTest"), InstanceClaim::AlreadyRunning);
    EXPECT_EQ(ClaimSingleInstance("OtherApp"), InstanceClaim::First);
    struct stat st {};
    ASSERT_EQ(stat((folder + "/GuardTest.instance").c_str(), &st), 0);
    // The mask 077 takes the bits of group and others: 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, AFolderOthersCouldWriteIntoIsRefused)
{
    // Made first as the private folder the link case points to. Every case then sets
    // XDG_RUNTIME_DIR again, so this folder is never used directly.
    const std::string real = Folder("real", 0700);
    struct Case {
        const char* pszWhat;
        std::function<bool()> prepare; // false: the case cannot be made here
    } const cases[] = {
        {"open to the group and others", [&] { return !Folder("open", 0777).empty(); }},
        {"readable by others", [&] { return !Folder("readable", 0755).empty(); }},
        {"a link to a private folder",
         [&] {
             const std::string link = dir.file("link");
             symlink(real.c_str(), link.c_str());
             return setenv("XDG_RUNTIME_DIR", link.c_str(), 1) == 0;
         }},
        {"missing", [&] { return setenv("XDG_RUNTIME_DIR", dir.file("missing").c_str(), 1) == 0; }},
        // Giving a folder away needs root.
        {"another user's", [&] { return chown(Folder("theirs", 0700).c_str(), 65534, 65534) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        if (!c.prepare())
            continue;
        std::string reason;
        EXPECT_EQ(ClaimSingleInstance("GuardTest", &reason), InstanceClaim::NoGuard);
        EXPECT_FALSE(reason.empty());
    }
}

TEST_F(SingleInstanceTest, AGuardFileThatIsALinkIsNotFollowed)
{
    const std::string folder = Folder("runtime", 0700);
    const std::string target = dir.file("elsewhere");
    // The target does not exist. An open that followed the link and created the file would make it
    // there, which the access check at the end would find.
    symlink(target.c_str(), (folder + "/GuardTest.instance").c_str());
    std::string reason;
    EXPECT_EQ(ClaimSingleInstance("GuardTest", &reason), InstanceClaim::NoGuard);
    EXPECT_NE(access(target.c_str(), F_OK), 0) << "nothing was made where the link points";
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAPrivateOneIsMadeInTheHomeFolder)
{
    // A name in /tmp any other user could take first, and so keep this user's console from
    // starting.
    const std::string homeFolder = dir.file("home");
    // The home folder itself may be readable by others; the folder made below it must not be.
    mkdir(homeFolder.c_str(), 0755);
    setenv("HOME", homeFolder.c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = homeFolder + "/.cache/helmo/runtime";
    EXPECT_EQ(ClaimSingleInstance("GuardTest"), InstanceClaim::First);
    struct stat st {};
    // lstat does not follow links, so S_ISDIR holds for a real folder and not for a link to one.
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(access((folder + "/GuardTest.instance").c_str(), F_OK), 0);
    EXPECT_EQ(ClaimSingleInstance("GuardTest"), InstanceClaim::AlreadyRunning);

    // Qt and the programs the console starts are given the same folder.
    platform::UsePrivateRuntimeFolder();
    const char* pszGiven = std::getenv("XDG_RUNTIME_DIR");
    // Must stop the test on null, since a std::string can't be built from a null pointer. The
    // variable was unset above, so its value comes from the call.
    ASSERT_NE(pszGiven, nullptr);
    EXPECT_EQ(std::string(pszGiven), folder);
}

} // namespace
